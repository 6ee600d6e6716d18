// GameManagerCat, quests: the ten quests and their level groups, counting targets and the timed
// completion sequence, the coin and key balances with their bursts, and the survival countdown.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Tutorial.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/QuestLevels.h"
#include "game/shell/Required.h"

namespace GrannyCat {

using engine::Format::Shortest;

// completion sequence [Units: s], each step after the previous one
constexpr float kQuestCompleteDelay = 0.5f;
constexpr float kLevelUpSeconds = 2.5f;
constexpr float kNextQuestDelay = 3.5f;
// With this step the sequence adds up to 0.5 + 2.5 + 3.5 + 2 = 8.5 s from the last target to the
// next SetQuest.
constexpr float kQuestUnlockedSeconds = 2;
constexpr float kTargetFillSeconds = 1;  // the level bar's tween to a new count
constexpr float kGemBurstSeconds = 3;
constexpr float kKeyBurstSeconds = 2;

void GameManagerCat::Awake() {
    engine::ClaimNewestInstance(instance, this);
}

// The countdown runs only in a run and only while survival is set. FailGame clears that flag,
// which is how a catch stops the clock.
void GameManagerCat::Update() {
    if (!isgamePlay || !survival) return;
    // The last frame can pass zero: 0.01 s left and a 0.02 s frame give -0.01, hence the test for
    // zero or less.
    SurvivalTime -= world().time().deltaTime;
    game::SetText(SurvivalTxt, *this, "SurvivalTxt", engine::Format::Countdown(SurvivalTime));
    if (SurvivalTime <= 0) {
        // Cleared before the success call, so the success is counted once and not again on every
        // later frame.
        survival = false;
        SuccessSurvival();
    }
}

// An environment outside the table leaves LevelHolderName at the value it already had.
void GameManagerCat::ApplyEnvironment() {
    int env = world().prefs().GetInt(game::prefkey::kEnv);
    if (env >= 0 && env < int(kEnvironments.size())) LevelHolderName = kEnvironments[size_t(env)].levelHolder;
}

// Quests count from 0 but are shown from 1, so quest 0 reads Level 1. The count, level pieces and
// bar are reset here before the new quest's texts are filled in.
void GameManagerCat::SetQuest(int quest) {
    TargetAchived = 0;
    game::SetText(LevelTxt, *this, "LevelTxt", "Level " + std::to_string(quest + 1));
    EnableLevel(quest);
    if (engine::Image* bar = LevelFillBar.Get()) {
        // A fill tween from the previous quest may still be running and would pull the bar away
        // from 0.
        KillFillTweens(*bar);
        bar->SetFillAmount(0);
    } else {
        game::ReportMissing(*this, "LevelFillBar");
    }
    // Past the table only the level line, the empty holder and the empty bar change.
    if (quest < 0 || quest >= int(kQuests.size())) return;
    const QuestInfo& info = kQuests[size_t(quest)];
    TotalTargets = info.targets;
    game::SetText(MissionStatement, *this, "MissionStatement", std::string(info.mission));
    game::SetText(TargetsTxt, *this, "TargetsTxt",
                  info.freePlay ? std::string("Free") : "0 / " + Shortest(info.targets));
    // The first quest's message waits until the tutorial's move step is done.
    if (quest == 0 && world().prefs().GetInt(game::prefkey::kMovePanel) != 1) return;
    if (GrannyCat::Tutorial* tut = tutorialShow.Get())
        tut->ShowMsg(info.message);
    else
        game::ReportMissing(*this, "tutorialShow");
}

void GameManagerCat::EnableLevel(int lvl) {
    bool hasGroup = lvl >= 0 && lvl < int(kQuests.size()) && !kQuests[size_t(lvl)].levelGroup.empty();
    // The two parts are joined with nothing between them, so any separator has to be part of one
    // of the strings. A quest without a group, or outside the table, gives an empty path.
    std::string path =
        hasGroup ? LevelHolderName + std::string(kQuests[size_t(lvl)].levelGroup) : std::string();
    game::LevelHolder pieces = game::ReplaceLevelHolder(world(), transform(), HolderName, path);
    // The new holder and its level piece replace the references to the old ones, so later code
    // does not hold on to pieces that were swapped out.
    StageHolder.Reset(pieces.holder);
    level.Reset(pieces.piece);
}

// Counts one target and updates the text and bar before testing for the end. With two targets, the
// second call shows 2 / 2, sends the bar to 1 and starts the completion sequence.
void GameManagerCat::AddTargetAchived() {
    TargetAchived += 1;
    game::SetText(TargetsTxt, *this, "TargetsTxt", Shortest(TargetAchived) + " / " + Shortest(TotalTargets));
    // No quest set up yet (TotalTargets 0) reads as no progress rather than a division by zero.
    float ratio = TotalTargets != 0 ? TargetAchived / TotalTargets : 0.0f;
    engine::Log::Info("Collect Ammount : " + Shortest(ratio));
    if (engine::Image* bar = LevelFillBar.Get())
        TweenFill(*bar, ratio, kTargetFillSeconds);
    else
        game::ReportMissing(*this, "LevelFillBar");
    // Exactly equal: a late count past the total shows (4 / 3) but starts no second completion.
    if (TargetAchived != TotalTargets) return;
    game::SetShown(achivedIcon, *this, "achivedIcon", true);
    EndChase();  // without the quest-0 count, so completing never counts a further target
    Invoke("QuestComplete", kQuestCompleteDelay);
}

// Counts only while the stored quest is 0, so surviving a chase does not advance any later quest.
void GameManagerCat::AddQuestTarget() {
    if (world().prefs().GetInt(game::prefkey::kQuest) == 0) AddTargetAchived();
}

void GameManagerCat::QuestComplete() {
    // An active panel is switched off first, because activating it again while it is on would not
    // restart it.
    if (LevelUp && LevelUp->activeSelf()) LevelUp->SetActive(false);
    game::SetShown(LevelUp, *this, "LevelUp", true);
    Invoke("DisableLevlUp", kLevelUpSeconds);
}

void GameManagerCat::DisableLevlUp() {
    // Drops other pending calls of this step. Each run queues a NewQuest, so a second one would
    // raise the stored quest twice and skip a quest.
    CancelInvoke("DisableLevlUp");
    game::SetShown(LevelUp, *this, "LevelUp", false);
    game::SetShown(achivedIcon, *this, "achivedIcon", false);
    ShowCompleteInterstitial();
    Invoke("NewQuest", kNextQuestDelay);
}

// The new number is stored before the panel is shown, so leaving the scene during the last 2 s
// does not lose the progress. SetQuest copes with a number past the table.
void GameManagerCat::NewQuest() {
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(game::prefkey::kQuest, prefs.GetInt(game::prefkey::kQuest) + 1);
    game::SetShown(QuestUnlocked, *this, "QuestUnlocked", true);
    Invoke("DisableQuest", kQuestUnlockedSeconds);
}

// Ends the sequence by reading the stored quest back and setting it up.
void GameManagerCat::DisableQuest() {
    CancelInvoke("DisableQuest");
    game::SetShown(QuestUnlocked, *this, "QuestUnlocked", false);
    SetQuest(world().prefs().GetInt(game::prefkey::kQuest));
}

// The store holds the real balance and the coins field is a copy. The sum is written first and
// UpdateCoins then reads it back: 50 stored plus 22 gives 72 in the store, the field and the text.
void GameManagerCat::AddCoins(int coin) {
    PlayBtnSound(gemSound);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(game::prefkey::kCatCoins, prefs.GetInt(game::prefkey::kCatCoins) + coin);
    UpdateCoins();
    ShowGemsParticles();
}

void GameManagerCat::AddKeys(int key) {
    PlayBtnSound(keySound);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(game::prefkey::kCatKeys, prefs.GetInt(game::prefkey::kCatKeys) + key);
    UpdateKeys();
    ShowKeyParticles();
}

void GameManagerCat::UpdateCoins() {
    coins = world().prefs().GetInt(game::prefkey::kCatCoins);
    game::SetText(CoinsCounter, *this, "CoinsCounter", std::to_string(coins));
}

void GameManagerCat::UpdateKeys() {
    Keys = world().prefs().GetInt(game::prefkey::kCatKeys);
    game::SetText(KeysCounter, *this, "KeysCounter", std::to_string(Keys));
}

// A burst restarts on every gain; the first pending hide cancels the later ones, so a run of gains
// ends the burst a fixed time after the first of them.
void GameManagerCat::ShowGemsParticles() {
    // Testing the reference here keeps an unset one from being used; the SetShown call below
    // reports it.
    if (GemsParticles && GemsParticles->activeSelf()) GemsParticles->SetActive(false);
    game::SetShown(GemsParticles, *this, "GemsParticles", true);
    // With gains at 0 s and 2 s, hides are due at 3 s and 5 s. The first one runs at 3 s and
    // cancels the other.
    Invoke("DisableGemParticle", kGemBurstSeconds);
}

void GameManagerCat::DisableGemParticle() {
    game::SetShown(GemsParticles, *this, "GemsParticles", false);
    CancelInvoke("DisableGemParticle");
}

void GameManagerCat::ShowKeyParticles() {
    if (KeyParticle && KeyParticle->activeSelf()) KeyParticle->SetActive(false);
    game::SetShown(KeyParticle, *this, "KeyParticle", true);
    Invoke("DisableKeyParticle", kKeyBurstSeconds);
}

void GameManagerCat::DisableKeyParticle() {
    game::SetShown(KeyParticle, *this, "KeyParticle", false);
    CancelInvoke("DisableKeyParticle");
}

// Calling this again during a countdown refills the full time and does not add to what is left.
void GameManagerCat::StartCalCulateSurvival() {
    survival = true;
    SurvivalTime = kSurvivalSeconds;
}

// Shared by a survived chase and by a completed quest. It counts no target itself, so
// AddTargetAchived can call it without counting again.
void GameManagerCat::EndChase() {
    game::SetText(SurvivalTxt, *this, "SurvivalTxt", "Safe");
    StopGrannyChase();
}

// The chase ends before the target is counted, since on quest 0 that count may complete the quest
// and start its sequence.
void GameManagerCat::SuccessSurvival() {
    EndChase();
    AddQuestTarget();
}

void GameManagerCat::ReflectQuests(engine::TypeBuilder<GameManagerCat>& t) {
    using G = GameManagerCat;
    t.Field("AdInterval", &G::AdInterval)
        .Field("tutorialShow", &G::tutorialShow)
        .Field("isgamePlay", &G::isgamePlay)
        .Field("coins", &G::coins)
        .Field("Keys", &G::Keys)
        .Field("CoinsCounter", &G::CoinsCounter)
        .Field("KeysCounter", &G::KeysCounter)
        .Field("GemsParticles", &G::GemsParticles)
        .Field("KeyParticle", &G::KeyParticle)
        .Field("TargetAchived", &G::TargetAchived)
        .Field("TotalTargets", &G::TotalTargets)
        .Field("LevelTxt", &G::LevelTxt)
        .Field("LevelFillBar", &G::LevelFillBar)
        .Field("MissionStatement", &G::MissionStatement)
        .Field("TargetsTxt", &G::TargetsTxt)
        .Field("achivedIcon", &G::achivedIcon)
        .Field("LevelUp", &G::LevelUp)
        .Field("QuestUnlocked", &G::QuestUnlocked)
        .Field("StageHolder", &G::StageHolder)
        .Field("HolderName", &G::HolderName)
        .Field("LevelHolderName", &G::LevelHolderName)
        .Field("level", &G::level)
        .Field("SurvivalTime", &G::SurvivalTime)
        .Field("SurvivalTxt", &G::SurvivalTxt)
        .Field("survival", &G::survival);
    t.Op("SetQuest", &G::SetQuest)
        .Op("EnableLevel", &G::EnableLevel)
        .Op("AddTargetAchived", &G::AddTargetAchived)
        .Op("AddQuestTarget", &G::AddQuestTarget)
        .Op("QuestComplete", &G::QuestComplete)
        .Op("DisableLevlUp", &G::DisableLevlUp)
        .Op("NewQuest", &G::NewQuest)
        .Op("DisableQuest", &G::DisableQuest)
        .Op("AddCoins", &G::AddCoins)
        .Op("AddKeys", &G::AddKeys)
        .Op("UpdateCoins", &G::UpdateCoins)
        .Op("UpdateKeys", &G::UpdateKeys)
        .Op("ShowGemsParticles", &G::ShowGemsParticles)
        .Op("DisableGemParticle", &G::DisableGemParticle)
        .Op("ShowKeyParticles", &G::ShowKeyParticles)
        .Op("DisableKeyParticle", &G::DisableKeyParticle)
        .Op("StartCalCulateSurvival", &G::StartCalCulateSurvival)
        .Op("SuccessSurvival", &G::SuccessSurvival);
}

// The three lists together describe the class, so a new field or operation belongs in the list for
// its part.
void GameManagerCat::Reflect(engine::TypeBuilder<GameManagerCat>& t) {
    ReflectQuests(t);
    ReflectFlow(t);
    ReflectSkills(t);
}

}  // namespace GrannyCat
