/*
 * Runs the cat chooser. The first time it opens, a timer parades the models one by one;
 * afterwards, and at once on later openings, skins can be browsed, bought, unlocked by video and
 * chosen. Skin changes go through ShowSkin, which checks the index, sets the lock and price
 * controls, applies the look and then moves selectedIndex, so the buttons act on the skin last
 * shown. Ownership, coins and the chosen index live in the preference store, while selectedIndex
 * is only the skin on view. OnEnable has to run first, because it fills the links the other
 * methods use.
 */
#include "game/cat/PlayerSelection.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/cat/GameManagerCat.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace GrannyCat {

namespace {
// Ownership flags and the chosen index grow from the same key text. Only the appended skin number
// keeps them apart, so ownership must be read through IndexedKey.
constexpr std::string_view kOwnedPrefix = game::prefkey::kPlayerCat;  // + index: 1 = owned
constexpr std::string_view kChosenKey = game::prefkey::kPlayerCat;    // the chosen index
constexpr std::string_view kEmissionMap = "_EmissionMap";

}  // namespace

void PlayerSelection::OnEnable() {
    engine::ClaimFirstInstance(instance, this);
    game::SetShown(CoinsPanel, *this, "CoinsPanel", true);
    game::SetShown(ObjectHolder, *this, "ObjectHolder", true);
    // The links are looked up afresh on each opening. They must be set before show_coins, which
    // needs main_Manager, and before StartSelection, which needs anim and content.
    anim.Reset(gameObject().GetComponent<engine::Animator>());
    content.Reset(transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr);
    mediation = game::Ads_Manager::instance;
    main_Manager = GameManagerCat::instance;
    show_coins();

    engine::PrefStore& prefs = world().prefs();
    if (prefs.GetInt(game::prefkey::kFirstSelection) == 1) {
        StartSelection();
        return;
    }
    // Stored before the parade starts, so a parade closed halfway still counts as seen and the
    // next opening goes straight to the selection.
    prefs.SetInt(game::prefkey::kFirstSelection, 1);
    // Also true for an empty model list, where 0 >= 0, so the chooser never waits on a parade with
    // nothing to show.
    if (curCat >= int(CatModels.size())) {
        engine::Log::WarnOnce(
            "PlayerSelection.CatModels",
            "GrannyCat.PlayerSelection: no cat models to parade; selection started at once");
        StartSelection();
        return;
    }
    ShowEntries(curCat, true);
    Invoke("NextCat", kParadeSeconds);
}

void PlayerSelection::OnDisable() {
    // Closed during the parade: it ends here, so its timer cannot open the selection behind a closed
    // chooser.
    if (IsInvoking("NextCat")) {
        CancelInvoke("NextCat");
        ShowEntries(curCat, false);
    }
    game::SetShown(player, *this, "player", false);
    // Hides the browsed skin whether or not a parade was running, since both may have left an
    // entry switched on.
    ShowEntries(selectedIndex, false);
    game::SetShown(ObjectHolder, *this, "ObjectHolder", false);
    game::SetShown(CoinsPanel, *this, "CoinsPanel", false);
}

// With three models and curCat at 0, the calls show model 1, then model 2, and the third call
// reaches 3 and starts the selection. Each model stays for kParadeSeconds.
void PlayerSelection::NextCat() {
    ShowEntries(curCat, false);
    ++curCat;
    if (curCat < int(CatModels.size())) {
        ShowEntries(curCat, true);
        Invoke("NextCat", kParadeSeconds);
        return;
    }
    StartSelection();
}

void PlayerSelection::StartSelection() {
    game::SetShown(content, *this, "content", true);
    if (engine::Animator* a = anim.Get())
        a->SetEnabled(true);
    else
        game::ReportMissing(*this, "anim");
    // Skin 0 is free. The flag must be stored before ShowSkin(0), whose LockStep reads it and
    // would otherwise show the lock and buy button.
    world().prefs().SetInt(game::IndexedKey(kOwnedPrefix, 0), 1);
    game::SetShown(player, *this, "player", true);
    ShowEntries(selectedIndex, true);
    // Browsing opens on skin 0 whatever index was chosen earlier. ApplyStep switches off every
    // model first, including the entry shown just above.
    ShowSkin(0);
}

// Steps forward with wrap-around: with 5 skins, index 4 becomes 5 and wraps to 0. The empty case
// is handled first because there is no range to wrap within.
void PlayerSelection::NextCharacter() {
    PlayPop();
    if (SkinCount() == 0) {
        game::ReportMissing(*this, "totalMaterials");
        return;
    }
    ShowSkin(game::WrapIndex(selectedIndex + 1, SkinCount()));
}

// Adds SkinCount() - 1 instead of subtracting 1, so the value to wrap is never negative. With 5
// skins, index 0 gives 4, and index 3 gives 7, which wraps to 2.
void PlayerSelection::PeriviousCharacter() {
    PlayPop();
    if (SkinCount() == 0) {
        game::ReportMissing(*this, "totalMaterials");
        return;
    }
    ShowSkin(game::WrapIndex(selectedIndex + SkinCount() - 1, SkinCount()));
}

void PlayerSelection::ShowCharacter_ForButton(int index) {
    PlayPop();
    game::SetShown(player, *this, "player", true);
    ShowSkin(index);
}

// Shows a skin without the pop sound and without switching the preview on. Despite the name it
// stores no choice; SelectBtn and UnlockByVideo do that.
void PlayerSelection::SelectCharacter(int index) {
    ShowSkin(index);
}

void PlayerSelection::BuyButton() {
    engine::PrefStore& prefs = world().prefs();
    const std::string owned = game::IndexedKey(kOwnedPrefix, selectedIndex);
    // Its buy button is hidden once owned; a stray call must not charge for it again.
    if (prefs.GetInt(owned) == 1) return;
    // Having exactly the price is enough: 500 coins buy a skin costing 500 and leave 0, while 499
    // bring up the no-money image.
    if (prefs.GetInt(game::prefkey::kCatCoins) < price) {
        game::SetShown(noMoneyImage, *this, "noMoneyImage", true);
        return;
    }
    // Stored before ShowSkin so that LockStep already finds the skin owned and swaps the buy
    // button for the select button.
    prefs.SetInt(owned, 1);
    ShowSkin(selectedIndex);
    // The price is still the one checked above, because LockStep returns before changing it when
    // the skin is owned.
    prefs.SetInt(game::prefkey::kCatCoins, prefs.GetInt(game::prefkey::kCatCoins) - price);
    if (engine::GameObject* done = congratulationImage.Get()) {
        // A message still up from an earlier purchase has a timer running. Cancelling it gives the
        // new message its full time, and switching the object off and on restarts it.
        if (done->activeSelf()) {
            done->SetActive(false);
            CancelInvoke("DisableReward");
        }
        done->SetActive(true);
        Invoke("DisableReward", kCongratulationSeconds);
    } else {
        game::ReportMissing(*this, "congratulationImage");
    }
    show_coins();
}

// Without ads or a connection nothing happens, neither video nor unlock. If the player asks at
// skin 2 and browses to skin 4 meanwhile, the captured index still unlocks 2.
void PlayerSelection::TryForFreeButtonRewarded() {
    game::Ads_Manager* ads = mediation.Get();
    if (!ads || !world().device().IsOnline()) return;
    // The reward unlocks the skin shown when the video was asked for.
    const int requested = selectedIndex;
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this, requested] { UnlockByVideo(requested); }));
}

// Unlocks the skin on view at once, with no video.
void PlayerSelection::TryForFreeButton() {
    UnlockByVideo(selectedIndex);
}

void PlayerSelection::UnlockByVideo(int index) {
    // Checked here as well as in ShowSkin, because the preferences are written first and a bad
    // index would otherwise be stored as owned and chosen.
    if (index < 0 || index >= SkinCount()) {
        engine::Log::WarnOnce("PlayerSelection.NoSkin" + std::to_string(index),
                              "GrannyCat.PlayerSelection: no skin " + std::to_string(index) + " (" +
                                  std::to_string(SkinCount()) + " skins); nothing unlocked");
        return;
    }
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(game::IndexedKey(kOwnedPrefix, index), 1);
    // Unlike a purchase, an unlock by video also makes the skin the chosen one, with no press of
    // the select button.
    prefs.SetInt(kChosenKey, index);
    ShowSkin(index);
}

// Does not test ownership itself; LockStep shows the select button only for owned skins.
void PlayerSelection::SelectBtn() {
    world().prefs().SetInt(kChosenKey, selectedIndex);
}

void PlayerSelection::DisableNoMoney() {
    game::SetShown(noMoneyImage, *this, "noMoneyImage", false);
}

void PlayerSelection::DisableReward() {
    game::SetShown(congratulationImage, *this, "congratulationImage", false);
}

void PlayerSelection::show_coins() {
    if (GameManagerCat* manager = main_Manager.Get())
        manager->UpdateCoins();
    else
        game::ReportMissing(*this, "main_Manager");
}

// Returns false and changes nothing for an index out of range; with 4 skins, 4 is refused. The
// check must precede both steps, since ApplyStep indexes totalMaterials directly.
bool PlayerSelection::ShowSkin(int index) {
    if (index < 0 || index >= SkinCount()) {
        engine::Log::WarnOnce("PlayerSelection.NoSkin" + std::to_string(index),
                              "GrannyCat.PlayerSelection: no skin " + std::to_string(index) + " (" +
                                  std::to_string(SkinCount()) + " skins); step skipped");
        return false;
    }
    LockStep(index);
    ApplyStep(index);
    selectedIndex = index;
    return true;
}

// An owned skin shows only the select button; any other shows the lock, buy and video controls.
// Only the value 1 counts as owned.
void PlayerSelection::LockStep(int index) {
    const bool owned = world().prefs().GetInt(game::IndexedKey(kOwnedPrefix, index)) == 1;
    game::SetShown(lockedSprite, *this, "lockedSprite", !owned);
    game::SetShown(buyButton, *this, "buyButton", !owned);
    game::SetShown(videoButton, *this, "videoButton", !owned);
    game::SetShown(selectButton, *this, "selectButton", owned);
    // Leaving here keeps price and tag untouched for owned skins, which BuyButton relies on when
    // it subtracts the price after ShowSkin.
    if (owned) return;
    if (const SkinPrice* row = game::FindSkinPrice(kSkinPrices, index)) {
        price = row->price;
        if (engine::Text* tag = priceTag.Get())
            tag->text = std::string(row->tag);
        else
            game::ReportMissing(*this, "priceTag");
    }
}

void PlayerSelection::ApplyStep(int index) {
    // All entries are cleared, not just the previous skin's, because the parade or StartSelection
    // may have left another one on. Empty entries are skipped.
    for (const auto& particles : allParticles)
        if (particles) particles->SetActive(false);
    for (const auto& model : CatModels)
        if (model) model->SetActive(false);
    ShowEntries(index, true);
    PlayPreviewAnimation();

    // An empty texture ends the step late: the model and particles have already changed, and only
    // the materials keep their former look.
    const std::shared_ptr<engine::Texture>& texture = totalMaterials[size_t(index)];
    if (!texture) {
        engine::Log::WarnOnce("PlayerSelection.Texture" + std::to_string(index),
                              "GrannyCat.PlayerSelection: totalMaterials entry " + std::to_string(index) +
                                  " is empty; the cat keeps its look");
        return;
    }
    if (CatMat)
        CatMat->SetMainTexture(texture);
    else
        game::ReportMissing(*this, "CatMat");
    // Handled separately from CatMat, so one missing material does not stop the other. The outdoor
    // one uses the same texture for its emission map too.
    if (CatMatOutdoor) {
        CatMatOutdoor->SetMainTexture(texture);
        CatMatOutdoor->SetTexture(kEmissionMap, texture);
    } else {
        game::ReportMissing(*this, "CatMatOutdoor");
    }
}

void PlayerSelection::PlayPop() {
    if (GameManagerCat* manager = main_Manager.Get())
        manager->PlayPopSound();
    else
        game::ReportMissing(*this, "main_Manager");
}

void PlayerSelection::PlayPreviewAnimation() {
    engine::GameObject* preview = player.Get();
    if (!preview) {
        game::ReportMissing(*this, "player");
        return;
    }
    engine::Animator* animator = preview->GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::WarnOnce(
            "PlayerSelection.PlayerAnimator",
            "GrannyCat.PlayerSelection: the preview cat has no Animator; its animation skipped");
        return;
    }
    // Replays the preview's current clip from its start, like the usual engine's legacy Play().
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Layer 0 is restarted at time 0. An empty name means there is no clip to replay.
    if (!state.name.empty()) animator->Play(state.name, 0, 0);
}

// Returns null for an index out of range, with a warning, and also for an empty entry, without
// one. The warning key holds the field but not the index.
engine::GameObject* PlayerSelection::Entry(const std::vector<engine::Ref<engine::GameObject>>& list,
                                           std::string_view field, int index) {
    if (index >= 0 && index < int(list.size())) return list[size_t(index)].Get();
    engine::Log::WarnOnce("PlayerSelection." + std::string(field),
                          "GrannyCat.PlayerSelection: " + std::string(field) + " has no entry " +
                              std::to_string(index) + " (" + std::to_string(list.size()) +
                              " set); step skipped");
    return nullptr;
}

// The two lists are looked up separately, so a shorter one does not block the other: with 4 models
// and 3 particle entries, index 3 still shows its model.
void PlayerSelection::ShowEntries(int index, bool shown) {
    if (engine::GameObject* model = Entry(CatModels, "CatModels", index)) model->SetActive(shown);
    if (engine::GameObject* particles = Entry(allParticles, "allParticles", index))
        particles->SetActive(shown);
}

void PlayerSelection::Reflect(engine::TypeBuilder<PlayerSelection>& t) {
    using P = PlayerSelection;
    t.Field("mediation", &P::mediation)
        .Field("main_Manager", &P::main_Manager)
        .Field("anim", &P::anim)
        .Field("content", &P::content)
        .Field("CoinsPanel", &P::CoinsPanel)
        .Field("ObjectHolder", &P::ObjectHolder)
        .Field("player", &P::player)
        .Field("CatMat", &P::CatMat)
        .Field("CatMatOutdoor", &P::CatMatOutdoor)
        .Field("totalMaterials", &P::totalMaterials)
        .Field("allParticles", &P::allParticles)
        .Field("CatModels", &P::CatModels)
        .Field("lockedSprite", &P::lockedSprite)
        .Field("buyButton", &P::buyButton)
        .Field("videoButton", &P::videoButton)
        .Field("selectButton", &P::selectButton)
        .Field("priceTag", &P::priceTag)
        .Field("noMoneyImage", &P::noMoneyImage)
        .Field("congratulationImage", &P::congratulationImage)
        .Field("price", &P::price)
        .Field("selectedIndex", &P::selectedIndex)
        .Field("curCat", &P::curCat);
    // NextCat and DisableReward are also the strings given to Invoke and CancelInvoke, so a rename
    // has to cover those calls too.
    t.Op("NextCharacter", &P::NextCharacter)
        .Op("PeriviousCharacter", &P::PeriviousCharacter)
        .Op("ShowCharacter_ForButton", &P::ShowCharacter_ForButton)
        .Op("SelectCharacter", &P::SelectCharacter)
        .Op("BuyButton", &P::BuyButton)
        .Op("TryForFreeButtonRewarded", &P::TryForFreeButtonRewarded)
        .Op("TryForFreeButton", &P::TryForFreeButton)
        .Op("SelectBtn", &P::SelectBtn)
        .Op("DisableNoMoney", &P::DisableNoMoney)
        .Op("DisableReward", &P::DisableReward)
        .Op("show_coins", &P::show_coins)
        .Op("NextCat", &P::NextCat)
        .Op("StartSelection", &P::StartSelection);
}

}  // namespace GrannyCat
