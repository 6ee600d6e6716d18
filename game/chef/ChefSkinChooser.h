// ChefSkinChooser: what the chef scenes' two look choosers share (the cat skins, PlayerSelection, and
// the opponent's looks, GrannySelection). One model at a time stands on a display stand; the player
// pages through the looks, buys a locked one for coins at a fixed price per index, or tries it after
// a rewarded video. Ownership of look n is the store's `OwnedPrefix()` followed by n, 1 when owned;
// look 0 is stored as owned every time the selection starts, and the selection opens on look 0.
//
// A look index with no model (an empty list, or an index past it) pages nothing and shows nothing:
// the step is skipped and logged once.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/shell/SkinPrices.h"

namespace engine {
class Animator;
}

namespace game {
class Ads_Manager;
}

namespace ChefMouse {

class GameManagerCheff;

using LookPrice = game::SkinPrice;

class ChefSkinChooser : public engine::Component {
public:
    static constexpr float kCongratulationSeconds = 1.5f;  // [Units: s] the notice after a purchase

    // found when enabled
    engine::Ref<game::Ads_Manager> mediation;
    engine::Ref<GameManagerCheff> main_Manager;  // coin counter, pop sound
    engine::Ref<engine::Animator> anim;          // this object's own; enabled when selection starts
    engine::Ref<engine::GameObject> content;     // the first child: the selection UI

    // scene
    engine::Ref<engine::GameObject> ObjectHolder;  // the display stand, shown while enabled
    engine::Ref<engine::GameObject> player;        // the display model; its animation replays on a change
    std::vector<engine::Ref<engine::GameObject>> allParticles;  // one effect per look
    engine::Ref<engine::GameObject> lockedSprite;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> selectButton;
    engine::Ref<engine::GameObject> videoButton;
    engine::Ref<engine::Text> priceTag;
    engine::Ref<engine::GameObject> noMoneyImage;
    engine::Ref<engine::GameObject> congratulationImage;

    // state
    int price = 0;          // [Units: coins] of the look on show when locked
    int selectedIndex = 0;  // the look on show

    // browsing (buttons)
    void NextCharacter();
    void PeriviousCharacter();
    void ShowCharacter_ForButton(int index);
    void SelectCharacter(int index);

    // buying and trying (buttons)
    void BuyButton();
    void TryForFreeButtonRewarded();
    void TryForFreeButton();  // the video's reward
    virtual void SelectBtn() {}

    // notices and counters
    void EnableNoMoney();
    void DisableNoMoney();
    void EnableReward();
    void DisableReward();
    void show_coins();

    // selection steps
    void StartSelection();
    void CharacterStatus();
    void SetCharacterStatus(bool en);
    void Applymaterials(int index);
    void EnableParticles(int index);
    void LockCharacter(int index);

protected:
    // What differs between the choosers.
    virtual const std::vector<engine::Ref<engine::GameObject>>& Models() const = 0;
    virtual std::string_view ModelsField() const = 0;
    virtual int LookCount() const = 0;  // the count paging wraps at
    virtual std::string_view OwnedPrefix() const = 0;
    virtual std::span<const LookPrice> Prices() const = 0;
    virtual void ApplyLook(int /*index*/) {}  // after the model is shown

    // The finding steps every opening starts with: ad manager, manager, animator, content, coins.
    void TakeReferences();
    void PlayPop();
    void PlayDefaultAnimation();
    bool Show(int index);  // LockCharacter, Applymaterials, selectedIndex := index
    bool HasLook(int index, std::string_view step) const;
    engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list,
                              std::string_view field, int index) const;
    void SetEntries(int index, bool shown);  // the model and effect of `index`
    std::string OwnedKey(int index) const;

    // The shared fields and operations, under the names the scenes bind.
    template <class T>
    static void ReflectShared(engine::TypeBuilder<T>& t);
};

template <class T>
void ChefSkinChooser::ReflectShared(engine::TypeBuilder<T>& t) {
    using C = ChefSkinChooser;
    t.Field("mediation", &C::mediation)
        .Field("main_Manager", &C::main_Manager)
        .Field("anim", &C::anim)
        .Field("content", &C::content)
        .Field("ObjectHolder", &C::ObjectHolder)
        .Field("player", &C::player)
        .Field("allParticles", &C::allParticles)
        .Field("lockedSprite", &C::lockedSprite)
        .Field("buyButton", &C::buyButton)
        .Field("selectButton", &C::selectButton)
        .Field("videoButton", &C::videoButton)
        .Field("priceTag", &C::priceTag)
        .Field("noMoneyImage", &C::noMoneyImage)
        .Field("congratulationImage", &C::congratulationImage)
        .Field("price", &C::price)
        .Field("selectedIndex", &C::selectedIndex);
    t.Op("NextCharacter", &C::NextCharacter)
        .Op("PeriviousCharacter", &C::PeriviousCharacter)
        .Op("ShowCharacter_ForButton", &C::ShowCharacter_ForButton)
        .Op("SelectCharacter", &C::SelectCharacter)
        .Op("BuyButton", &C::BuyButton)
        .Op("TryForFreeButtonRewarded", &C::TryForFreeButtonRewarded)
        .Op("TryForFreeButton", &C::TryForFreeButton)
        .Op("SelectBtn", &C::SelectBtn)
        .Op("EnableNoMoney", &C::EnableNoMoney)
        .Op("DisableNoMoney", &C::DisableNoMoney)
        .Op("EnableReward", &C::EnableReward)
        .Op("DisableReward", &C::DisableReward)
        .Op("show_coins", &C::show_coins)
        .Op("StartSelection", &C::StartSelection)
        .Op("CharacterStatus", &C::CharacterStatus)
        .Op("SetCharacterStatus", &C::SetCharacterStatus)
        .Op("Applymaterials", &C::Applymaterials)
        .Op("EnableParticles", &C::EnableParticles)
        .Op("LockCharacter", &C::LockCharacter);
}

}  // namespace ChefMouse
