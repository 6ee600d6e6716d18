/*
 * Drives the furnishing of a home from one table of items, with saved keys as the only record of
 * ownership. buyfurniture stores the chosen id, then either pays at once or waits for a reward
 * callback; both ways write the key, schedule furniture() and move the camera through assignpos.
 * furniture() rebuilds the home objects and list buttons from the saved keys, so it can run at any
 * time. id_ links the steps: assignpos views whatever it holds.
 */
#include "game/chef_extras/RatHomeDecoration.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/CameraFollow.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/TutorialManager.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace k = game::prefkey;
using D = RatHomeDecoration;

// Rows are looked up by index, so each row must sit at the position its id gives. The three name
// strings are what Reflect registers the members under. A row counts as a video item by its reward
// pointer, not by its price of 0.
const std::array<D::Item, D::kItemCount>& D::Catalogue() {
    static const std::array<Item, kItemCount> kItems{{
        {0, k::kBathtub, 150, "Bathtub", "Bath_tub", "BathtubPos", &D::Bathtub, &D::Bath_tub, &D::BathtubPos,
         nullptr},
        {1, k::kBed, 200, "Bed", "Bed_", "BedPos", &D::Bed, &D::Bed_, &D::BedPos, nullptr},
        {2, k::kSofa, 0, "Sofa", "Sofa_", "SofaPos", &D::Sofa, &D::Sofa_, &D::SofaPos, &D::sofa_reward},
        {3, k::kSafe, 200, "Safe", "Safe_", "SafePos", &D::Safe, &D::Safe_, &D::SafePos, nullptr},
        {4, k::kTreadmil, 200, "Treadmil", "Treadmil_", "TreadmilPos", &D::Treadmil, &D::Treadmil_,
         &D::TreadmilPos, nullptr},
        {5, k::kTv, 0, "TV", "TV_", "TVPos", &D::TV, &D::TV_, &D::TVPos, &D::tv_reward},
        {6, k::kWallclock, 0, "Wallclock", "Wallclock_", "WallclockPos", &D::Wallclock, &D::Wallclock_,
         &D::WallclockPos, &D::wallclock_reward},
        {7, k::kChair, 100, "Chair", "Chair_", "ChairPos", &D::Chair, &D::Chair_, &D::ChairPos, nullptr},
        {8, k::kCloset, 0, "Closet", "Closet_", "ClosetPos", &D::Closet, &D::Closet_, &D::ClosetPos,
         &D::closet_reward},
        {9, k::kSwords, 250, "Swords", "Swords_", "SwordsPos", &D::Swords, &D::Swords_, &D::SwordsPos,
         nullptr},
    }};
    return kItems;
}

void D::Reflect(engine::TypeBuilder<D>& t) {
    // Each row registers its own three fields, 30 in all, so a new row needs no extra line here.
    // Passing data() relies on the views being whole string literals, which end in a null
    // character.
    for (const Item& item : Catalogue()) {
        t.Field(item.button.data(), item.listButton)
            .Field(item.home.data(), item.homeObject)
            .Field(item.viewpoint.data(), item.pos);
    }
    t.Field("camera_", &D::camera_)
        .Field("notenoughmoney", &D::notenoughmoney)
        .Field("FurnitureBtn", &D::FurnitureBtn)
        .Field("DoorBtn", &D::DoorBtn)
        .Field("WallBtn", &D::WallBtn)
        .Field("scrollviews", &D::scrollviews)
        .Field("id_", &D::id_);
    t.Op("buyfurniture", &D::buyfurniture)
        .Op("justpos", &D::justpos)
        .Op("closedecor", &D::closedecor)
        .Op("furniture_btn", &D::furniture_btn)
        .Op("door_btn", &D::door_btn)
        .Op("wall_btn", &D::wall_btn)
        .Op("furniture", &D::furniture)
        .Op("updatefurniture", &D::updatefurniture)
        .Op("assignpos", &D::assignpos)
        .Op("sofa_reward", &D::sofa_reward)
        .Op("tv_reward", &D::tv_reward)
        .Op("wallclock_reward", &D::wallclock_reward)
        .Op("closet_reward", &D::closet_reward);
}

void D::OnEnable() {
    furniture();
}

void D::furniture() {
    engine::PrefStore& prefs = world().prefs();
    for (const Item& item : Catalogue()) {
        // Only the value 1 counts as owned; any other number leaves the item locked.
        const bool owned = prefs.GetInt(item.key) == 1;
        game::SetShown(this->*item.homeObject, *this, item.home, owned);
        engine::Button* button = game::Required(this->*item.listButton, *this, item.button);
        // A missing button skips only the list part; the home object above has already been set.
        if (!button) continue;
        button->interactable = owned;
        engine::Transform& row = button->transform();
        if (row.childCount() > 1)
            row.GetChild(1)->gameObject().SetActive(!owned);
        else
            engine::Log::WarnOnce("RatHomeDecoration.NoOverlay." + std::string(item.button),
                                  "RatHomeDecoration: the list button " + std::string(item.button) +
                                      " has no second child (its buy overlay); it stays as it is");
    }
    if (GameManagerCheff* manager = GameManagerCheff::instance.Get()) manager->UpdateCoins();
    // Drops refreshes still pending from updatefurniture. Two purchases within 0.5 s need only the
    // first refresh, because it reads every key already written.
    CancelInvoke("furniture");
}

void D::updatefurniture() {
    Invoke("furniture", kRefreshSeconds);
}

void D::buyfurniture(int id) {
    if (id < 0 || id >= kItemCount) {
        engine::Log::Warning("RatHomeDecoration: no catalogue item " + std::to_string(id) +
                             "; nothing bought");
    } else {
        // Stored before any branch, because assignpos takes the item from id_, also when a reward
        // callback calls it later.
        id_ = id;
        const Item& item = Catalogue()[size_t(id)];
        engine::PrefStore& prefs = world().prefs();
        if (prefs.GetInt(item.key) == 1) {
            assignpos();  // owned already: a second tap before the refresh only views it
        } else if (!item.video()) {
            // Video items must not reach this branch: their price of 0 would pass the coin test
            // and unlock them for nothing.
            const int coins = prefs.GetInt(k::kCatCoins);
            // An exact sum is enough: 150 coins buy the Bathtub and leave 0, while 149 only bring
            // up the notice.
            if (coins < item.price) {
                game::SetShown(notenoughmoney, *this, "notenoughmoney", true);
            } else {
                prefs.SetInt(k::kCatCoins, coins - item.price);
                prefs.SetInt(item.key, 1);
                updatefurniture();
                assignpos();
            }
        } else if (game::Ads_Manager* ads = game::Ads_Manager::instance.Get()) {
            // The member pointer is copied into the callback, which then needs only this and the
            // pointer when the video ends.
            const auto reward = item.reward;
            ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this, reward] { (this->*reward)(); }));
        } else {
            engine::Log::WarnOnce("RatHomeDecoration.NoAds",
                                  "RatHomeDecoration: no ad manager; the video items stay locked");
        }
    }
    if (TutorialManager* tutorial = TutorialManager::instance.Get()) tutorial->fifthtutorialend();
}

// Shared end of the four video rewards. The key says what is unlocked, while the view comes from
// id_, which buyfurniture set when the video was requested.
void D::Unlock(std::string_view key) {
    world().prefs().SetInt(key, 1);
    updatefurniture();
    assignpos();
}

void D::sofa_reward() {
    Unlock(k::kSofa);
}
void D::tv_reward() {
    Unlock(k::kTv);
}
void D::wallclock_reward() {
    Unlock(k::kWallclock);
}
void D::closet_reward() {
    Unlock(k::kCloset);
}

void D::SetFollow(bool on) {
    engine::GameObject* camera = game::Required(camera_, *this, "camera_", "the camera stays as it is");
    if (!camera) return;
    // Switches only the follow component, so the camera object stays active and keeps rendering.
    if (engine::CameraFollow* follow = camera->GetComponent<engine::CameraFollow>())
        follow->SetEnabled(on);
    else
        engine::Log::WarnOnce("RatHomeDecoration.NoFollow",
                              "RatHomeDecoration: camera_ has no CameraFollow; only its place changes");
}

void D::assignpos() {
    // Follow goes off before the camera is placed, or it could pull the camera away from the
    // viewpoint again.
    SetFollow(false);
    // Guards the array lookup below, since justpos stores its argument unchecked.
    if (id_ < 0 || id_ >= kItemCount) return;
    const Item& item = Catalogue()[size_t(id_)];
    // A plain Get is enough, as SetFollow has just reported an unset camera_.
    engine::GameObject* camera = camera_.Get();
    engine::Transform* view = game::Required(this->*item.pos, *this, item.viewpoint, "the camera stays");
    if (!camera || !view) return;
    camera->transform().SetPositionAndRotation(view->position(), view->rotation());
}

// Views without buying and does not test ownership; furniture() keeps the list buttons of locked
// items from being clicked.
void D::justpos(int posid) {
    id_ = posid;
    assignpos();
}

void D::closedecor() {
    // The camera is not moved back here; the follow takes it over from the viewpoint.
    SetFollow(true);
}

void D::SelectTab(int tab) {
    // The order matches kTabFields and scrollviews, so one index picks the button, its field name
    // and its list: 0 furniture, 1 doors, 2 walls.
    const std::array<engine::Ref<engine::RectTransform>*, 3> tabs{&FurnitureBtn, &DoorBtn, &WallBtn};
    static constexpr std::array<std::string_view, 3> kTabFields{"FurnitureBtn", "DoorBtn", "WallBtn"};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* rect = game::Required(*tabs[size_t(i)], *this, kTabFields[size_t(i)]);
        if (!rect) continue;
        const float x = i == tab ? kTabOutX : kTabInX;
        // Only x changes, as y is passed back as it stands. Choosing tab 1 slides DoorBtn to -78
        // and the other two to -18.
        engine::Tweens::AnchorPos(world(), rect, {x, rect->anchoredPosition.y}, kTabSlideSeconds);
    }
    // All lists are hidden before one is shown, so the result does not depend on which was open
    // before.
    for (const ObjectRef& list : scrollviews)
        if (engine::GameObject* o = list.Get()) o->SetActive(false);
    // The scene sets the length of scrollviews, so a short list has to be caught before indexing.
    if (tab < int(scrollviews.size()))
        game::SetShown(scrollviews[size_t(tab)], *this, "scrollviews", true);
    else
        engine::Log::WarnOnce("RatHomeDecoration.ScrollViews",
                              "RatHomeDecoration: scrollviews has " + std::to_string(scrollviews.size()) +
                                  " lists; tab " + std::to_string(tab) + " shows none");
}

void D::furniture_btn() {
    SelectTab(0);
}
void D::door_btn() {
    SelectTab(1);
}
void D::wall_btn() {
    SelectTab(2);
}

void DecorButtonTrigger::Reflect(engine::TypeBuilder<DecorButtonTrigger>& t) {
    t.Field("decorbtn", &DecorButtonTrigger::decorbtn);
}

// Colliders without the Player tag are ignored on entry and exit alike. Nothing here sets a
// starting state, so until the first entry the button stays as the scene has it.
void DecorButtonTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) game::SetShown(decorbtn, *this, "decorbtn", true);
}

void DecorButtonTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) game::SetShown(decorbtn, *this, "decorbtn", false);
}

}  // namespace ChefMouse
