/*
 * Runs a selection screen where the player pages through looks, buys them with coins or tries one
 * after a rewarded video. Paging, direct choice and purchase all pass through Show, which checks
 * the index, sets the buttons from the stored ownership, applies the look and then records it as
 * selected. LockCharacter also loads the price that BuyButton later charges, so a look has to be
 * shown before it can be bought. TakeReferences must run before the steps that use the animator,
 * the ads or the manager.
 */
#include "game/chef/ChefSkinChooser.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

std::string ChefSkinChooser::OwnedKey(int index) const {
    return game::IndexedKey(OwnedPrefix(), index);
}

void ChefSkinChooser::TakeReferences() {
    anim.Reset(gameObject().GetComponent<engine::Animator>());
    // The first child holds the screen's content; an object with no children leaves the reference
    // empty.
    content.Reset(transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr);
    mediation = game::Ads_Manager::instance;
    main_Manager = GameManagerCheff::instance;
    // Needs main_Manager, so it has to follow the assignment above.
    show_coins();
}

bool ChefSkinChooser::HasLook(int index, std::string_view step) const {
    if (index >= 0 && index < LookCount()) return true;
    const std::string type(this->type().name);
    // The key holds the type and index but not the step, so a bad index is logged once, naming the
    // step that met it first.
    engine::Log::WarnOnce(type + ".NoLook" + std::to_string(index),
                          type + ": no look " + std::to_string(index) + " (" + std::to_string(LookCount()) +
                              " looks); " + std::string(step) + " skipped");
    return false;
}

void ChefSkinChooser::NextCharacter() {
    PlayPop();
    // Look 0 exists exactly when the list is not empty, so this keeps a count of 0 away from the
    // wrapping below.
    if (!HasLook(0, "paging")) return;
    Show(game::WrapIndex(selectedIndex + 1, LookCount()));
}

void ChefSkinChooser::PeriviousCharacter() {
    PlayPop();
    if (!HasLook(0, "paging")) return;
    // Adding the count first keeps the value from going negative: from look 0 of 4 it passes 3,
    // the last look.
    Show(game::WrapIndex(selectedIndex + LookCount() - 1, LookCount()));
}

void ChefSkinChooser::ShowCharacter_ForButton(int index) {
    PlayPop();
    if (!HasLook(index, "showing")) return;
    selectedIndex = index;
    // The display model is turned on before Show, which restarts its animation.
    game::SetShown(player, *this, "player", true);
    Show(index);
}

void ChefSkinChooser::SelectCharacter(int index) {
    Show(index);
}

// The selection moves only after a valid index has been applied; a bad one returns false and
// leaves the current look selected.
bool ChefSkinChooser::Show(int index) {
    if (!HasLook(index, "showing")) return false;
    LockCharacter(index);
    Applymaterials(index);
    selectedIndex = index;
    return true;
}

void ChefSkinChooser::BuyButton() {
    engine::PrefStore& prefs = world().prefs();
    const std::string owned = OwnedKey(selectedIndex);
    // The buy button is hidden for an owned look; a stray press must not charge for it again.
    if (prefs.GetInt(owned) == 1) return;
    // Having exactly the price is enough: 300 coins for a price of 300 leaves 0.
    if (prefs.GetInt(game::prefkey::kCatCoins) < price) {
        EnableNoMoney();
        return;
    }
    // Ownership is stored before Show so that LockCharacter reads 1 and swaps the buy and video
    // buttons for the select button. That path does not touch price, so the amount taken off next
    // is still the one checked above.
    prefs.SetInt(owned, 1);
    Show(selectedIndex);
    prefs.SetInt(game::prefkey::kCatCoins, prefs.GetInt(game::prefkey::kCatCoins) - price);
    EnableReward();
    show_coins();
}

void ChefSkinChooser::TryForFreeButtonRewarded() {
    game::Ads_Manager* ads = mediation.Get();
    if (!ads || !world().device().IsOnline()) return;
    // The look is handed over only inside the reward callback, not when the video is requested.
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { TryForFreeButton(); }));
}

// Worn, not owned: the lock mark and the video button stay, and the next showing locks it again.
void ChefSkinChooser::TryForFreeButton() {
    if (!Show(selectedIndex)) return;
    // Show has just put the buy button back for an unowned look, so this swap must come after it.
    game::SetShown(buyButton, *this, "buyButton", false);
    game::SetShown(selectButton, *this, "selectButton", true);
}

void ChefSkinChooser::EnableNoMoney() {
    game::SetShown(noMoneyImage, *this, "noMoneyImage", true);
}

void ChefSkinChooser::DisableNoMoney() {
    game::SetShown(noMoneyImage, *this, "noMoneyImage", false);
    CancelInvoke("DisableNoMoney");
}

void ChefSkinChooser::EnableReward() {
    engine::GameObject* notice = game::Required(congratulationImage, *this, "congratulationImage");
    if (!notice) return;
    // A second purchase while the notice is up drops the old timer; otherwise that timer would
    // close the new notice early.
    if (notice->activeSelf()) {
        notice->SetActive(false);
        CancelInvoke("DisableReward");
    }
    notice->SetActive(true);
    Invoke("DisableReward", kCongratulationSeconds);
}

void ChefSkinChooser::DisableReward() {
    game::SetShown(congratulationImage, *this, "congratulationImage", false);
    // Clears the timer as well, for when the notice is closed before its time is up.
    CancelInvoke("DisableReward");
}

void ChefSkinChooser::show_coins() {
    if (GameManagerCheff* manager = main_Manager.Get())
        manager->UpdateCoins();
    else
        game::ReportMissing(*this, "main_Manager", "the coin counter is not refreshed");
}

void ChefSkinChooser::StartSelection() {
    game::SetShown(content, *this, "content", true);
    if (engine::Animator* a = game::Required(anim, *this, "anim")) a->SetEnabled(true);
    CharacterStatus();
}

void ChefSkinChooser::CharacterStatus() {
    // Stored before LockCharacter(0), which would otherwise show the first look as locked.
    world().prefs().SetInt(OwnedKey(0), 1);  // the first look is always owned
    // This still uses the previous selectedIndex, so an earlier look may be turned on for a
    // moment; Applymaterials(0) then hides all models and effects and shows look 0.
    SetCharacterStatus(true);
    LockCharacter(0);
    Applymaterials(0);
    selectedIndex = 0;
}

void ChefSkinChooser::SetCharacterStatus(bool en) {
    game::SetShown(player, *this, "player", en);
    SetEntries(selectedIndex, en);
}

void ChefSkinChooser::Applymaterials(int index) {
    // Checked again because CharacterStatus comes here without going through Show.
    if (!HasLook(index, "applying")) return;
    EnableParticles(index);
    PlayDefaultAnimation();
    ApplyLook(index);
}

void ChefSkinChooser::EnableParticles(int index) {
    // Everything is hidden first, so the code need not know which look was showing. Models and
    // effects have a loop each, as the two lists may differ in length.
    for (const auto& effect : allParticles)
        if (effect) effect->SetActive(false);
    for (const auto& model : Models())
        if (model) model->SetActive(false);
    SetEntries(index, true);
}

void ChefSkinChooser::LockCharacter(int index) {
    const int owned = world().prefs().GetInt(OwnedKey(index));
    if (owned == 1) {
        game::SetShown(lockedSprite, *this, "lockedSprite", false);
        game::SetShown(buyButton, *this, "buyButton", false);
        game::SetShown(videoButton, *this, "videoButton", false);
        game::SetShown(selectButton, *this, "selectButton", true);
    }
    // Only 0 counts as locked; a stored value other than 0 or 1 leaves the buttons and price
    // untouched.
    if (owned != 0) return;
    game::SetShown(lockedSprite, *this, "lockedSprite", true);
    game::SetShown(buyButton, *this, "buyButton", true);
    game::SetShown(videoButton, *this, "videoButton", true);
    game::SetShown(selectButton, *this, "selectButton", false);
    // Price and label are taken from the same row, so the amount BuyButton charges matches the one
    // displayed.
    if (const LookPrice* row = game::FindSkinPrice(Prices(), index)) {
        price = row->price;
        game::SetText(priceTag, *this, "priceTag", std::string(row->tag));
    }
}

void ChefSkinChooser::PlayPop() {
    if (GameManagerCheff* manager = main_Manager.Get())
        manager->PlayPopSound();
    else
        game::ReportMissing(*this, "main_Manager", "the pop sound is not played");
}

// Replays the display model's current state from its start.
void ChefSkinChooser::PlayDefaultAnimation() {
    engine::GameObject* model = game::Required(player, *this, "player");
    if (!model) return;
    engine::Animator* animator = model->GetComponent<engine::Animator>();
    if (!animator) return;  // a still display model is fine
    // Reads layer 0 and replays that state there from time 0; an unnamed state cannot be replayed
    // by name and is skipped.
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (!state.name.empty()) animator->Play(state.name, 0, 0);
}

engine::GameObject* ChefSkinChooser::Entry(const std::vector<engine::Ref<engine::GameObject>>& list,
                                           std::string_view field, int index) const {
    // Null can mean two things: an empty slot, returned without a message, or an index outside the
    // list, which is logged once per field.
    if (index >= 0 && index < int(list.size())) return list[size_t(index)].Get();
    const std::string type(this->type().name);
    engine::Log::WarnOnce(type + "." + std::string(field),
                          type + ": " + std::string(field) + " has no entry " + std::to_string(index) + " (" +
                              std::to_string(list.size()) + " set); step skipped");
    return nullptr;
}

void ChefSkinChooser::SetEntries(int index, bool shown) {
    // The two lists are handled independently, so a look without an effect still shows its model.
    if (engine::GameObject* model = Entry(Models(), ModelsField(), index)) model->SetActive(shown);
    if (engine::GameObject* effect = Entry(allParticles, "allParticles", index)) effect->SetActive(shown);
}

}  // namespace ChefMouse
