/*
 * One component plays two roles, and `isChild` picks between them in the trigger handlers.
 * Entering a station writes its skin index and price to the preference store, and the buy and try
 * buttons read them from there, so they act on the station entered last. A skin is put on through
 * SelectCharacter and Applymaterials, which change the material's texture; owning it is a separate
 * stored flag that BuyButton sets and LockCharacter turns into visible buttons. A kitten instead
 * leaves itself in the mouse's `currFeedChild`, and FeedMouse schedules the reward panel.
 */
#include "game/chef_extras/ChangeMouseTexture.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/MouseManager.h"
#include "game/chef_extras/PlayerSelection.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace {

// The kitten's animated model: child 0, its child 0, that one's child 1.
engine::Animator* KittenAnimator(engine::Transform& root) {
    engine::Transform* t = &root;
    for (int index : {0, 0, 1}) {
        // Tested at each level before going down, so a differently built kitten gives null; the
        // last level needs at least two children.
        if (t->childCount() <= index) return nullptr;
        t = t->GetChild(index);
    }
    return t->gameObject().GetComponent<engine::Animator>();
}

}  // namespace

void ChangeMouseTexture::Reflect(engine::TypeBuilder<ChangeMouseTexture>& t) {
    using C = ChangeMouseTexture;
    t.Field("mediation", &C::mediation)
        .Field("main_Manager", &C::main_Manager)
        .Field("isChild", &C::isChild)
        .Field("mouseindex", &C::mouseindex)
        .Field("price", &C::price)
        .Field("pricetext", &C::pricetext)
        .Field("buybtn", &C::buybtn)
        .Field("selectbtn", &C::selectbtn)
        .Field("rewardedbtn", &C::rewardedbtn)
        .Field("CatMat", &C::CatMat)
        .Field("totalMaterials", &C::totalMaterials)
        .Field("FeedParticles", &C::FeedParticles)
        .Field("btnindex", &C::btnindex)
        .Field("selectedIndex", &C::selectedIndex);
    t.Op("BuyButton", &C::BuyButton)
        .Op("TryForFreeButtonRewarded", &C::TryForFreeButtonRewarded)
        .Op("TryForFreeButtonRewardedSingle", &C::TryForFreeButtonRewardedSingle)
        .Op("SelectCharacter", &C::SelectCharacter)
        .Op("show_coins", &C::show_coins)
        .Op("TryForFreeButton", &C::TryForFreeButton)
        .Op("TryForFreeButtonSingle", &C::TryForFreeButtonSingle)
        .Op("FeedMouse", &C::FeedMouse)
        .Op("feedrewardpanel", &C::feedrewardpanel)
        .Op("Applymaterials", &C::Applymaterials)
        .Op("LockCharacter", &C::LockCharacter);
}

void ChangeMouseTexture::Start() {
    mediation = game::Ads_Manager::instance;
    main_Manager = GameManagerCheff::instance;
    // The bare key is read here, whereas ownership of skin n is stored under the same key with n
    // added.
    selectedIndex = world().prefs().GetInt(game::prefkey::kPlayerCat);
}

GameManagerCheff* ChangeMouseTexture::Manager() {
    // Looks again if Start found no manager yet; the result can still be null, so callers test it.
    if (!main_Manager) main_Manager = GameManagerCheff::instance;
    return game::Required(main_Manager, *this, "main_Manager");
}

void ChangeMouseTexture::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!isChild) {
        EnterStation();
        return;
    }
    MouseManager* mouse = other.gameObject().GetComponentInParent<MouseManager>();
    if (!mouse) return;
    mouse->FeedBtnStatus(true);
    mouse->currFeedChild.Reset(this);
}

void ChangeMouseTexture::OnTriggerExit(engine::Collider& other) {
    if (!isChild) {
        // Any body leaving closes the panel, even while the mouse is still inside.
        if (GameManagerCheff* manager = Manager())
            game::SetShown(manager->MouseChangePanel, *manager, "MouseChangePanel", false);
        return;
    }
    if (!other.gameObject().CompareTag("Player")) return;
    MouseManager* mouse = other.gameObject().GetComponentInParent<MouseManager>();
    if (!mouse) return;
    mouse->FeedBtnStatus(false);
    // Cleared only if it still names this kitten: after entering A, then B, then leaving A, the
    // field holds B and is kept.
    if (mouse->currFeedChild.Get() == this) mouse->currFeedChild.Reset(nullptr);
}

void ChangeMouseTexture::EnterStation() {
    GameManagerCheff* manager = Manager();
    if (manager) game::SetShown(manager->MouseChangePanel, *manager, "MouseChangePanel", true);
    engine::PrefStore& prefs = world().prefs();
    selectedIndex = mouseindex;
    prefs.SetInt(game::prefkey::kMousebuy, mouseindex);
    // This text stands when the skin is owned or has no table row; otherwise LockCharacter writes
    // the row's tag over it.
    game::SetText(pricetext, *this, "pricetext", std::to_string(price));
    engine::Log::Info("Mouse Index: " + std::to_string(mouseindex));
    // For an unowned skin authored at 500 with 800 in the table, `price` is 800 after this call,
    // and 800 is what gets stored.
    LockCharacter(mouseindex);
    // Stored after the table price replaced the station's, so buying charges what the panel shows.
    prefs.SetInt(game::prefkey::kPriceformouse, price);
    engine::Log::Info("Mouse price: " + std::to_string(prefs.GetInt(game::prefkey::kPriceformouse)));
}

void ChangeMouseTexture::LockCharacter(int index) {
    const int owned = world().prefs().GetInt(game::IndexedKey(game::prefkey::kPlayerCat, index));
    if (owned == 1) {
        game::SetShown(buybtn, *this, "buybtn", false);
        game::SetShown(rewardedbtn, *this, "rewardedbtn", false);
        game::SetShown(selectbtn, *this, "selectbtn", true);
    }
    // A flag other than 0 or 1 leaves the buttons and the price as they were.
    if (owned != 0) return;
    game::SetShown(buybtn, *this, "buybtn", true);
    game::SetShown(rewardedbtn, *this, "rewardedbtn", true);
    game::SetShown(selectbtn, *this, "selectbtn", false);
    if (const LookPrice* row = game::FindSkinPrice(kCatSkinPrices, index)) {
        game::SetText(pricetext, *this, "pricetext", std::string(row->tag));
        price = row->price;
    }
}

// Skin and cost both come from the preference store, not from this object's `mouseindex` and
// `price`, which may belong to a different station.
void ChangeMouseTexture::BuyButton() {
    engine::PrefStore& prefs = world().prefs();
    const int skin = prefs.GetInt(game::prefkey::kMousebuy);
    const std::string owned = game::IndexedKey(game::prefkey::kPlayerCat, skin);
    if (prefs.GetInt(owned) == 1) {  // already owned: wear it, charge nothing
        SelectCharacter(skin);
        LockCharacter(skin);
        return;
    }
    const int cost = prefs.GetInt(game::prefkey::kPriceformouse);
    // An exact balance is enough: at a cost of 500, 500 coins buy the skin and leave 0, while 499
    // open the shop panel.
    if (prefs.GetInt(game::prefkey::kCatCoins) < cost) {
        if (GameManagerCheff* manager = Manager())
            game::SetShown(manager->ShopPanel, *manager, "ShopPanel", true);
        return;
    }
    engine::Log::Info(std::to_string(cost));
    // Has to be stored before LockCharacter, which reads this flag back to swap the buy button for
    // the select button.
    prefs.SetInt(owned, 1);
    SelectCharacter(skin);
    LockCharacter(skin);
    prefs.SetInt(game::prefkey::kCatCoins, prefs.GetInt(game::prefkey::kCatCoins) - cost);
    // Comes after the new balance is stored, so that the manager's coin display can pick it up.
    show_coins();
}

// Callers use `mediation` without a further test, so they must return when this is false.
bool ChangeMouseTexture::CanShowVideo() const {
    return mediation && world().device().IsOnline();
}

void ChangeMouseTexture::TryForFreeButtonRewarded() {
    if (!CanShowVideo()) return;
    mediation->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { TryForFreeButton(); }));
}

// The skin is read when the reward runs, so it is the one of the station entered last by then. No
// ownership flag is written: the skin is worn but still has to be bought.
void ChangeMouseTexture::TryForFreeButton() {
    const int skin = world().prefs().GetInt(game::prefkey::kMousebuy);
    SelectCharacter(skin);
    // Lets the one-button cycle go on from this skin.
    btnindex = skin;
}

void ChangeMouseTexture::TryForFreeButtonRewardedSingle() {
    if (!CanShowVideo()) return;
    mediation->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { TryForFreeButtonSingle(); }));
}

void ChangeMouseTexture::TryForFreeButtonSingle() {
    engine::Log::Info("MouseIndexb4: " + std::to_string(btnindex));
    // From the initial 0 the rewards give 1, 2, 3, 4 and then 0; an index above 4, left by
    // TryForFreeButton, also goes to 0.
    btnindex = btnindex < kSingleCycleLast ? btnindex + 1 : 0;
    engine::Log::Info("MouseIndexafter: " + std::to_string(btnindex));
    SelectCharacter(btnindex);
}

void ChangeMouseTexture::SelectCharacter(int index) {
    engine::Log::Info("index: " + std::to_string(index));
    Applymaterials(index);
    selectedIndex = index;
}

void ChangeMouseTexture::Applymaterials(int index) {
    // The range tests come first, so a negative or too large index never reaches the subscript.
    if (index < 0 || index >= int(totalMaterials.size()) || !totalMaterials[size_t(index)]) {
        engine::Log::WarnOnce("ChangeMouseTexture.NoTexture" + std::to_string(index),
                              "ChangeMouseTexture: no texture " + std::to_string(index) + " (" +
                                  std::to_string(totalMaterials.size()) + " set); the mouse keeps its look");
        return;
    }
    engine::Material* material = CatMat.get();
    if (!material) {
        game::ReportMissing(*this, "CatMat", "the mouse keeps its look");
        return;
    }
    // The texture is set on the shared material itself, so whatever is drawn with that material
    // changes too.
    material->SetMainTexture(totalMaterials[size_t(index)]);
    engine::Log::Info("CatMat.mainTexture: " + std::to_string(index));
}

void ChangeMouseTexture::show_coins() {
    if (GameManagerCheff* manager = Manager()) manager->UpdateCoins();
}

void ChangeMouseTexture::FeedMouse() {
    if (engine::Animator* animator = KittenAnimator(transform()))
        animator->Play(kKittenVictoryState);
    else
        engine::Log::WarnOnce(
            "ChangeMouseTexture.KittenAnimator",
            "ChangeMouseTexture: the kitten has no Animator at child 0/0/1; its victory skipped");
    if (engine::GameObject* effect = game::Required(FeedParticles, *this, "FeedParticles")) {
        // Switched on before playing, so the effect object may be kept inactive in the scene.
        effect->SetActive(true);
        if (engine::ParticleSystem* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    // Scheduled even when the animator or the particles are missing, so the reward panel does not
    // depend on them.
    Invoke("feedrewardpanel", kFeedRewardDelay);
}

void ChangeMouseTexture::feedrewardpanel() {
    if (GameManagerCheff* manager = Manager())
        game::SetShown(manager->FeedReward, *manager, "FeedReward", true);
    // Feeding at 0 s and again at 1 s opens the panel once: the call at 2 s cancels the one due at
    // 3 s.
    CancelInvoke("feedrewardpanel");
}

}  // namespace ChefMouse
