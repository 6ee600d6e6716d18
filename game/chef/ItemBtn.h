// ItemBtn: one prank item button of the chef scenes. It stands for one RewardType and is either a
// permanent item, bought once for good, or a pack of uses (`is_Purchaseable`) bought with coins or a
// rewarded video that runs down with every use. Using it hands the item object to the mouse
// (MouseManager::GetItem) and locks the use button for `cooldownTime`, counting down on its label.
//
// Saved progress is keyed by the button object's name N: N (1 = permanent item owned), N "_Uses"
// (uses left of a pack) and N "_TotalUses" (this scene's use count, read by nothing). A name that is
// one of the shared keys of saved progress, or that another item button also carries, would let a
// button overwrite the economy or another button's uses: such a button is reported when the scene
// starts and stays inert (every operation does nothing).
#pragma once

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/chef/RewardType.h"

namespace game {
class Ads_Manager;
}

// Scene files name an item button's RewardType by its enumerator ("mouse", "discoBall") or number.
template <>
struct engine::EnumNames<ChefMouse::RewardType> {
    static constexpr const char* kList[] = {"paper",    "pencil",  "ruler",    "mouse",     "cockroach",
                                            "alarm",    "airhorn", "sling",    "discoBall", "gasscan",
                                            "lasergun", "tornado", "mosquito", "fireworks"};
    static constexpr std::span<const char* const> kNames{kList};
};
static_assert(std::size(engine::EnumNames<ChefMouse::RewardType>::kList) == ChefMouse::kRewardTypeCount);

namespace ChefMouse {

class ItemBtn : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ItemBtn";
    static void Reflect(engine::TypeBuilder<ItemBtn>& t);

    // The button that woke last (newest wins); nothing reads it.
    static inline engine::Ref<ItemBtn> instance;

    static constexpr std::string_view kNoUsesText = "No uses left";
    static constexpr std::string_view kUseText = "USE";
    static constexpr std::string_view kPriceSuffix = " Coins";

    engine::Ref<game::Ads_Manager> mediation;  // found when the scene starts

    // scene
    engine::Ref<engine::GameObject> UseBtn;  // exactly one of these two is shown
    engine::Ref<engine::GameObject> PurchaseBtn;
    engine::Ref<engine::Text> buttonText;  // the use button's label
    engine::Ref<engine::Text> PriceText;
    RewardType ItemType = RewardType::paper;  // the item this button hands over
    int price = 0;                            // [Units: coins] [Limit: >= 0]
    bool is_Purchaseable = false;             // sold as a pack of uses; otherwise bought once
    int maxUses = 3;                          // [Limit: >= 1] uses in a pack
    float cooldownTime = 0.1f;                // [Units: s] [Limit: >= 0] after each use

    // state
    bool isPurchased = false;  // a permanent item is owned
    bool isOnCooldown = false;
    int No_of_use = 0;      // uses since the scene loaded
    int remainingUses = 0;  // uses left of a pack

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void BtnStatus();
    void PurchaseItem(bool isCoins);
    void UnlockItem();
    void UseItem();
    void OnCoolDown();
    void ResetUses();
    int GetRemainingUses() const { return remainingUses; }

    // False when the button's name could overwrite shared saved progress or another button's keys.
    bool IsUsable() const { return usable_; }

private:
    engine::Coroutine CoolDown();
    void LoadData();
    void UpdateLabel();
    bool CheckName();
    bool Inert(std::string_view op) const;
    std::string UsesKey() const;
    std::string TotalUsesKey() const;
    void SetUseInteractable(bool interactable);
    int GetRemainingUsesOp() { return remainingUses; }

    engine::CoroutineHandle cooldown_;
    // The cool-down survives the item table being closed: hiding the button stops its sequence, and
    // showing it again resumes the count where it stood.
    float cooldownLeft_ = 0;       // [Units: s]
    std::string rememberedLabel_;  // the label's text when the cool-down started
    bool usable_ = true;
};

}  // namespace ChefMouse
