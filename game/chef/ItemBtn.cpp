/*
 * Sells and hands out one item, keeping the button's fields, its saved keys and what it shows in
 * step. Start checks the object's name, loads the saved state and lets BtnStatus choose between
 * the use and purchase buttons. Both ways of paying end in UnlockItem, which saves the new state
 * and refreshes the display. UseItem passes the item to the mouse, saves the counts and starts a
 * cool-down, whose coroutine writes the countdown on the label and then opens the use button
 * again.
 */
#include "game/chef/ItemBtn.h"

#include <set>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/chef/CarrySystem.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/MouseManager.h"
#include "game/chef/TutorialManager.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace {

// Every key a button of this name writes.
std::vector<std::string> KeysOf(const std::string& name) {
    return {name, name + std::string(game::kUsesSuffix), name + std::string(game::kTotalUsesSuffix)};
}

}  // namespace

void ItemBtn::Reflect(engine::TypeBuilder<ItemBtn>& t) {
    using B = ItemBtn;
    t.Field("mediation", &B::mediation)
        .Field("UseBtn", &B::UseBtn)
        .Field("PurchaseBtn", &B::PurchaseBtn)
        .Field("buttonText", &B::buttonText)
        .Field("PriceText", &B::PriceText)
        .Field("ItemType", &B::ItemType)
        .Field("price", &B::price)
        .Field("is_Purchaseable", &B::is_Purchaseable)
        .Field("maxUses", &B::maxUses)
        .Field("cooldownTime", &B::cooldownTime)
        .Field("isPurchased", &B::isPurchased)
        .Field("isOnCooldown", &B::isOnCooldown)
        .Field("No_of_use", &B::No_of_use)
        .Field("remainingUses", &B::remainingUses);
    t.Op("BtnStatus", &B::BtnStatus)
        .Op("PurchaseItem", &B::PurchaseItem)
        .Op("UnlockItem", &B::UnlockItem)
        .Op("UseItem", &B::UseItem)
        .Op("OnCoolDown", &B::OnCoolDown)
        .Op("ResetUses", &B::ResetUses)
        .Op("GetRemainingUses", &B::GetRemainingUsesOp);
}

void ItemBtn::Awake() {
    engine::ClaimNewestInstance(instance, this);
}

void ItemBtn::Start() {
    // The name check comes before any saved value is read, so a rejected button loads nothing and
    // sets no price text. LoadData must precede BtnStatus, which picks the visible button from the
    // loaded values.
    usable_ = CheckName();
    if (!usable_) return;
    mediation = game::Ads_Manager::instance;
    LoadData();
    BtnStatus();
    game::SetText(PriceText, *this, "PriceText", std::to_string(price) + std::string(kPriceSuffix));
}

void ItemBtn::OnEnable() {
    // Only the coroutine is started anew; the time left and the remembered label were set by
    // OnCoolDown and must not be reset here, or reopening the table would lengthen the wait.
    if (isOnCooldown) cooldown_ = StartCoroutine(CoolDown());
}

void ItemBtn::OnDestroy() {
    if (cooldown_) StopCoroutine(cooldown_);
    cooldown_ = {};
}

// A shared key, or a key another item button of the scene also writes, leaves the button inert.
bool ItemBtn::CheckName() {
    const std::string& name = gameObject().name();
    if (name.empty() || game::IsSharedPrefKey(name)) {
        engine::Log::Error("ItemBtn: the button \"" + name +
                           "\" is named after a shared key of saved progress; it stays inert");
        return false;
    }
    // Whole key sets are compared, not just names, because a suffix can make different names
    // collide: a button called "mouse" writes "mouse_Uses", which is also the plain key of a
    // button called "mouse_Uses". Each button runs this check for itself, so both sides of a clash
    // find it.
    const std::vector<std::string> mine = KeysOf(name);
    const std::set<std::string> own(mine.begin(), mine.end());
    std::vector<ItemBtn*> buttons;
    world().FindObjectsOfType(buttons, true);
    for (const ItemBtn* other : buttons) {
        if (other == this) continue;
        for (const std::string& key : KeysOf(other->gameObject().name())) {
            if (own.count(key) == 0) continue;
            engine::Log::Error("ItemBtn: the buttons \"" + name + "\" and \"" + other->gameObject().name() +
                               "\" share the saved key \"" + key + "\"; both stay inert");
            return false;
        }
    }
    return true;
}

bool ItemBtn::Inert(std::string_view op) const {
    if (usable_) return false;
    // The button's name is part of the warning's id, so each inert button is reported separately,
    // but only for the first operation tried on it.
    engine::Log::WarnOnce(
        "ItemBtn.Inert." + gameObject().name(),
        "ItemBtn: \"" + gameObject().name() + "\" is inert; " + std::string(op) + " ignored");
    return true;
}

std::string ItemBtn::UsesKey() const {
    return gameObject().name() + std::string(game::kUsesSuffix);
}

std::string ItemBtn::TotalUsesKey() const {
    return gameObject().name() + std::string(game::kTotalUsesSuffix);
}

void ItemBtn::LoadData() {
    engine::PrefStore& prefs = world().prefs();
    // Ownership already set on the component is kept; the store can add it but not take it away. A
    // pack's count, by contrast, is replaced by the stored one.
    if (!isPurchased) isPurchased = prefs.GetInt(gameObject().name()) != 0;
    if (is_Purchaseable) remainingUses = prefs.GetInt(UsesKey());
}

void ItemBtn::BtnStatus() {
    if (Inert("BtnStatus")) return;
    // The two kinds use separate state: a pack is usable while uses are left, whatever isPurchased
    // says, and a permanent item ignores remainingUses.
    const bool useShown = is_Purchaseable ? remainingUses > 0 : isPurchased;
    game::SetShown(UseBtn, *this, "UseBtn", useShown);
    game::SetShown(PurchaseBtn, *this, "PurchaseBtn", !useShown);
    UpdateLabel();
}

void ItemBtn::UpdateLabel() {
    engine::Text* label = buttonText.Get();
    if (!label) return;  // a button may have no label
    if (!is_Purchaseable) {
        label->text = std::string(kUseText);
        return;
    }
    label->text =
        remainingUses <= 0 ? std::string(kNoUsesText) : "Uses (" + std::to_string(remainingUses) + ")";
    label->gameObject().SetActive(true);
}

void ItemBtn::PurchaseItem(bool isCoins) {
    if (Inert("PurchaseItem")) return;
    GameManagerCheff* manager = GameManagerCheff::instance.Get();
    if (isCoins) {
        engine::PrefStore& prefs = world().prefs();
        // Having exactly the price is enough: with 50 coins and a price of 50 the item unlocks and
        // 0 remain. With 49 the shop opens instead, and neither coins nor item change.
        const int coins = prefs.GetInt(game::prefkey::kCatCoins);
        if (coins < price) {
            if (manager)
                game::SetShown(manager->ShopPanel, *manager, "ShopPanel", true);
            else
                engine::Log::WarnOnce("ItemBtn.NoManager",
                                      "ItemBtn: no chef game manager; the shop is not shown");
            return;
        }
        // The reduced balance is stored before the manager is told to update its coins and before
        // the item is unlocked.
        prefs.SetInt(game::prefkey::kCatCoins, coins - price);
        if (manager) manager->UpdateCoins();
        UnlockItem();
        return;
    }
    game::Ads_Manager* ads = mediation.Get();
    if (!ads) {
        engine::Log::WarnOnce("ItemBtn.NoAds", "ItemBtn: no ad manager; the video purchase does nothing");
        return;
    }
    // No coins are touched on this path; the unlocking is handed over as the reward callback
    // instead of being run here.
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { UnlockItem(); }));
}

void ItemBtn::UnlockItem() {
    if (Inert("UnlockItem")) return;
    engine::PrefStore& prefs = world().prefs();
    if (is_Purchaseable) {
        // With maxUses at 3, buying while 1 use is left gives 3, not 4.
        remainingUses = maxUses;  // a fresh pack replaces what was left
        prefs.SetInt(UsesKey(), remainingUses);
    } else {
        prefs.SetInt(gameObject().name(), 1);
        isPurchased = prefs.GetInt(gameObject().name()) != 0;
    }
    BtnStatus();
}

void ItemBtn::UseItem() {
    if (Inert("UseItem")) return;
    engine::PrefStore& prefs = world().prefs();
    MouseManager* mouse = MouseManager::instance.Get();
    auto handOver = [&] {
        if (!mouse) {
            engine::Log::WarnOnce("ItemBtn.NoMouse", "ItemBtn: no MouseManager; the item is not handed over");
            return;
        }
        mouse->GetItem(ItemType);
        mouse->HasItem(ItemType);
    };
    if (is_Purchaseable) {
        // An empty pack hands nothing over and returns before the carry pose and the tutorial step
        // below; only the buttons are refreshed.
        if (remainingUses <= 0) {
            BtnStatus();
            return;
        }
        handOver();
        --remainingUses;
        ++No_of_use;
        prefs.SetInt(UsesKey(), remainingUses);
        prefs.SetInt(TotalUsesKey(), No_of_use);
        // The refresh has to come before OnCoolDown, which remembers the label's text: going from
        // 3 uses to 2, it must remember "Uses (2)". When the last use goes, the purchase button
        // appears at once, though the cool-down still runs.
        BtnStatus();
        OnCoolDown();
    } else if (isPurchased) {
        handOver();
        ++No_of_use;
        prefs.SetInt(TotalUsesKey(), No_of_use);
        OnCoolDown();
    }
    // Also for a permanent item not owned: the carry pose rises all the same.
    if (CarrySystem* carry = CarrySystem::instance.Get()) carry->EnableCarryLayer();
    if (TutorialManager* tutorial = TutorialManager::instance.Get()) tutorial->secondtutorialend();
}

void ItemBtn::OnCoolDown() {
    // A second call during a cool-down is dropped. Otherwise the time would start over and the
    // remembered label would be the countdown number then on display.
    if (Inert("OnCoolDown") || isOnCooldown) return;
    isOnCooldown = true;
    SetUseInteractable(false);
    cooldownLeft_ = cooldownTime;
    const engine::Text* label = buttonText.Get();
    rememberedLabel_ = label ? label->text : std::string();
    cooldown_ = StartCoroutine(CoolDown());
}

engine::Coroutine ItemBtn::CoolDown() {
    // The label shows the time left rounded up, so 2.5 s reads 3, 2, 1, and the default 0.1 s
    // shows a brief 1. The remainder lives in a member rather than a local so that a new coroutine
    // can carry on from it.
    while (cooldownLeft_ > 0) {
        if (engine::Text* l = buttonText.Get())
            l->text = std::to_string(engine::Format::Ceiling(cooldownLeft_));
        cooldownLeft_ -= world().time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (engine::Text* l = buttonText.Get()) l->text = rememberedLabel_;
    SetUseInteractable(true);
    isOnCooldown = false;
    cooldown_ = {};
    // Uses may have changed during the count, for example through ResetUses, so the label is
    // worked out again from the current state and replaces the remembered text restored above.
    UpdateLabel();
    if (MouseManager* mouse = MouseManager::instance.Get())
        game::SetShown(mouse->ActionTable, *mouse, "ActionTable", false);
}

void ItemBtn::SetUseInteractable(bool interactable) {
    engine::GameObject* use = game::Required(UseBtn, *this, "UseBtn");
    if (!use) return;
    if (engine::Button* button = use->GetComponent<engine::Button>())
        button->interactable = interactable;
    else
        engine::Log::WarnOnce("ItemBtn.UseBtnButton", "ItemBtn: UseBtn has no Button; its press stays open");
}

// Empties a pack both in memory and in the store, which brings the purchase button back. Ownership
// of a permanent item is left as it is.
void ItemBtn::ResetUses() {
    if (Inert("ResetUses")) return;
    remainingUses = 0;
    world().prefs().SetInt(UsesKey(), remainingUses);
    BtnStatus();
}

}  // namespace ChefMouse
