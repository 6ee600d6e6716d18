// MouseManager, first half: aiming, picking and throwing. Feeding, prank items, vehicles, the home
// area and the glasses are in MouseManagerActions.cpp.
#include "game/chef/MouseManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/chef/CarrySystem.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/ItemCheff.h"
#include "game/chef/Teacher_StudentAI.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/OutlineSwitch.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace {

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kWhite{1, 1, 1, 1};
// The aim starts this far before the mouse's depth along the view, so items beside it still count.
constexpr float kAimBehindMouse = 0.3f;  // [Units: m]

bool IsSideCharacter(const engine::GameObject& object) {
    for (std::string_view tag : {"Frog", "OrrangeBuilder", "bbshark", "Sprunki", "mouse"})
        if (object.CompareTag(tag)) return true;
    return false;
}

}  // namespace

void MouseManager::Reflect(engine::TypeBuilder<MouseManager>& t) {
    using M = MouseManager;
    t.Field("cam", &M::cam)
        .Field("detectRange", &M::detectRange)
        .Field("hitPoint", &M::hitPoint)
        .Field("Crosshair", &M::Crosshair)
        .Field("ItemPikPos", &M::ItemPikPos)
        .Field("ItemPikBtn", &M::ItemPikBtn)
        .Field("SpecialPikBtn", &M::SpecialPikBtn)
        .Field("ItemThrowBtn", &M::ItemThrowBtn)
        .Field("showitemname", &M::showitemname)
        .Field("HomeBtn", &M::HomeBtn)
        .Field("Missiontext", &M::Missiontext)
        .Field("feedBtn", &M::feedBtn)
        .Field("ActionTable", &M::ActionTable)
        .Field("ActionItems", &M::ActionItems)
        .Field("drivingRigs", &M::drivingRigs)
        .Field("Rat", &M::Rat)
        .Field("car", &M::car)
        .Field("Glasses", &M::Glasses)
        .Field("ItemPiked", &M::ItemPiked)
        .Field("Mousemachine", &M::Mousemachine)
        .Field("currFeedChild", &M::currFeedChild)
        .Field("setOutline", &M::setOutline)
        .Field("isdetect", &M::isdetect)
        .Field("ispikItem", &M::ispikItem)
        .Field("isfeed", &M::isfeed)
        .Field("isHide", &M::isHide);
    t.Op("PikBox", &M::PikBox)
        .Op("PikSpecialItem", &M::PikSpecialItem)
        .Op("ThrowBox", &M::ThrowBox)
        .Op("FeedChild", &M::FeedChild)
        .Op("EnterinCar", &M::EnterinCar)
        .Op("ExitfromCar", &M::ExitfromCar)
        .Op("ItemPikBtnStatus", &M::ItemPikBtnStatus)
        .Op("FeedBtnStatus", &M::FeedBtnStatus)
        .Op("ActionTableStatus", &M::ActionTableStatus)
        .Op("GetItem", &M::GetItemOp);
}

void MouseManager::Awake() {
    engine::ClaimFirstInstance(instance, this);
}

void MouseManager::Start() {
    cam.Reset(engine::Camera::Main(world()));
    isdetect = true;
}

// Aiming

// After movement and the camera's follow, so the aim is where the player looks this frame.
void MouseManager::LateUpdate() {
    if (isdetect)
        Look();
    else if (ispikItem)
        Carry();
}

// The nearest thing along the view that is not the player itself (its body, the item in its hands),
// counted from where the view passes the player, as the cat's aim is.
bool MouseManager::CastAim() {
    if (!cam) cam.Reset(engine::Camera::Main(world()));
    engine::Camera* camera = cam.Get();
    if (!camera) {
        engine::Log::WarnOnce("MouseManager.cam",
                              "MouseManager: the scene has no main camera; the aim finds nothing");
        return false;
    }
    ray = game::PlayerAimRay(*camera, transform(), kAimBehindMouse);
    engine::RaycastHit nearest;
    const engine::RaycastHit* found =
        game::NearestHitSkipping(world(), ray, detectRange, transform(), nearest, aimHits_);
    if (!found) return false;
    hit.collider.Reset(found->collider);
    hit.point = found->point;
    return true;
}

void MouseManager::Look() {
    // A thrown item stays the current item until its flight ends, so the chef's reaction to its hit
    // is the reaction to that item (the crosshair rests on the chef meanwhile, which would clear it).
    if (ItemCheff* thrown = TargetItem(); thrown && thrown->InFlight()) return;
    // Open space keeps the previous target, its button and the crosshair.
    if (!CastAim()) return;
    engine::GameObject& object = hit.collider->gameObject();
    if (!object.CompareTag("Item")) {
        SwitchOffOutline(false);
        if (object.CompareTag("MouseMachine")) Mousemachine.Reset(&object.transform());
        GameManagerCheff* manager = GameManagerCheff::instance.Get();
        if (manager && manager->survival)
            SetMission(kRunText, kRed);
        else
            SetMission(kIdleText, kWhite);
        ClearTarget();
        if (engine::Text* name = showitemname.Get()) name->text.clear();
        return;
    }
    LightOutline(object);
    ItemPiked.Reset(&object.transform());
    ItemPikBtnStatus(true);
    SetCrosshair(kGreen);
    if (ItemCheff* item = object.GetComponent<ItemCheff>()) {
        if (engine::Text* name = showitemname.Get()) name->text = item->isPoop ? "Poop" : object.name();
        SetMission(item->isFeed ? kFoodText : kItemText, kWhite);
    }
}

void MouseManager::Carry() {
    SwitchOffOutline(true);
    hitPoint = glm::vec3(0.0f);
    if (CastAim()) {
        hitPoint = hit.point;
        engine::GameObject& object = hit.collider->gameObject();
        engine::Log::Info("hit with : " + object.name());
        if (object.CompareTag("Granny")) {
            SetCrosshair(kRed);
        } else {
            ItemPikBtnStatus(false);
            if (object.CompareTag("NPC"))
                SetCrosshair(kRed);
            else if (IsSideCharacter(object))
                SetCrosshair(kYellow);
            else
                SetCrosshair(kWhite);
        }
    }
    SetMission(isfeed ? kFeedText : kThrowText, kWhite);
}

void MouseManager::ClearTarget() {
    ItemPiked.Reset();
    ItemPikBtnStatus(false);
    SetCrosshair(kWhite);
}

// The item's outline switch (SetOutline in the chef scenes); an item without one is not lit and the
// lit one stays as it is.
void MouseManager::LightOutline(engine::GameObject& item) {
    auto* outline = item.GetComponent<game::OutlineSwitch>();
    if (!outline) return;
    if (outline != setOutline.Get()) {
        SwitchOffOutline(false);
        setOutline.Reset(outline);
    }
    outline->OutlineEnable();
}

void MouseManager::SwitchOffOutline(bool logName) {
    engine::Component* lit = setOutline.Get();
    if (!lit) return;
    if (logName) engine::Log::Info(lit->gameObject().name());
    if (auto* outline = dynamic_cast<game::OutlineSwitch*>(lit)) outline->OutlineDisable();
    setOutline.Reset();
}

void MouseManager::SetMission(std::string_view text, const engine::Color& color) {
    if (engine::Text* mission = Missiontext.Get()) {
        mission->text = text;
        mission->color = color;
    }
}

void MouseManager::SetCrosshair(const engine::Color& color) {
    if (engine::Image* image = Crosshair.Get()) image->color = color;
}

// Buttons

ItemCheff* MouseManager::TargetItem() const {
    engine::Transform* target = ItemPiked.Get();
    return target ? target->gameObject().GetComponent<ItemCheff>() : nullptr;
}

void MouseManager::ItemPikBtnStatus(bool en) {
    ItemCheff* item = TargetItem();
    if (!item) {
        game::SetShown(SpecialPikBtn, *this, "SpecialPikBtn", false);
        game::SetShown(ItemPikBtn, *this, "ItemPikBtn", false);
        return;
    }
    if (item->isSpecial)
        game::SetShown(SpecialPikBtn, *this, "SpecialPikBtn", en);
    else
        game::SetShown(ItemPikBtn, *this, "ItemPikBtn", en);
}

void MouseManager::PikSpecialItem() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) {
        engine::Log::Info("MouseManager.PikSpecialItem: no ad manager; nothing happens");
        return;
    }
    ads->ShowRewardedVideo(MakeSpecialPickReward());
}

// The video may end long after the press: only the item aimed at then is picked, and only while it
// still exists and the hands are still free.
game::RewardUserDelegate MouseManager::MakeSpecialPickReward() {
    engine::Ref<engine::Transform> aimed = ItemPiked;
    return game::RewardUserDelegate(this, [this, aimed] {
        engine::Transform* item = aimed.Get();
        if (!isdetect || ispikItem || !item || !item->gameObject().activeInHierarchy() ||
            !item->gameObject().GetComponent<ItemCheff>()) {
            engine::Log::Info(
                "MouseManager: the special item's reward came when the item or the hands were no longer "
                "free");
            return;
        }
        ItemPiked = aimed;
        PikBox();
    });
}

void MouseManager::PikBox() {
    ItemCheff* item = TargetItem();
    if (!item || !item->gameObject().activeInHierarchy()) {
        engine::Log::Warning("MouseManager.PikBox: no item is aimed at; nothing picked");
        return;
    }
    engine::Transform* hand = game::Required(ItemPikPos, *this, "ItemPikPos", "nothing picked");
    if (!hand) return;
    isdetect = false;
    ispikItem = true;
    item->PikBox(*hand);
    ItemPikBtnStatus(false);
    game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", true);
    if (Teacher_StudentAI* chef = Teacher_StudentAI::instance.Get()) chef->BearMoveStart();
    if (GameManagerCheff* manager = GameManagerCheff::instance.Get()) manager->InvokeCalling();
}

void MouseManager::ThrowBox() {
    if (!ispikItem) return;
    ispikItem = false;
    if (ItemCheff* item = TargetItem())
        item->ThrowBox(hitPoint);
    else
        engine::Log::Warning("MouseManager.ThrowBox: the carried item is gone; nothing thrown");
    isfeed = false;
    isdetect = true;
    game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", false);
}

}  // namespace ChefMouse
