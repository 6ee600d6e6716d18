// GameManagerCheff, quests: the chef's ten quests, the level pieces of the current quest and the timed
// completion chain (tick, level-up banner, interstitial, next quest). Nothing in the chef scenes'
// code starts the chain; the scene may bind its operations.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/QuestLevels.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using engine::Format::Shortest;
using game::Required;
using game::SetShown;
using game::SetText;
namespace prefkey = game::prefkey;

// completion chain [Units: s], each step after the previous one
constexpr float kQuestCompleteDelay = 0.5f;
constexpr float kLevelUpSeconds = 2.5f;
constexpr float kNextQuestDelay = 3.5f;
constexpr float kQuestUnlockedSeconds = 2;
constexpr float kTargetFillSeconds = 1;

void GameManagerCheff::SetQuest(int quest) {
    TargetAchived = 0;
    SetText(LevelTxt, *this, "LevelTxt", "Level " + std::to_string(quest + 1));
    EnableLevel(quest);
    if (engine::Image* bar = Required(LevelFillBar, *this, "LevelFillBar")) {
        engine::Tweens::KillAll(world(), *bar);
        bar->SetFillAmount(0);
    }
    // Past the table only the level line, the level pieces and the empty bar change.
    if (quest < 0 || quest >= int(kCheffQuests.size())) return;
    const CheffQuestInfo& info = kCheffQuests[size_t(quest)];
    TotalTargets = info.targets;
    SetText(MissionStatement, *this, "MissionStatement", std::string(info.mission));
    if (quest == 0) world().prefs().GetInt(prefkey::kMovePanel);  // read and ignored, as the cat reads it
    if (info.freePlay)
        SetText(TargetsTxt, *this, "TargetsTxt", "Free");
    else
        SetTargetsText();
}

void GameManagerCheff::SetTargetsText() {
    SetText(TargetsTxt, *this, "TargetsTxt", Shortest(TargetAchived) + " / " + Shortest(TotalTargets));
}

void GameManagerCheff::EnableLevel(int lvl) {
    bool hasPiece =
        lvl >= 0 && lvl < int(kCheffQuests.size()) && !kCheffQuests[size_t(lvl)].levelPiece.empty();
    std::string path =
        hasPiece ? LevelHolderName + std::string(kCheffQuests[size_t(lvl)].levelPiece) : std::string();
    game::LevelHolder pieces = game::ReplaceLevelHolder(world(), transform(), HolderName, path);
    StageHolder.Reset(pieces.holder);
    level.Reset(pieces.piece);
}

void GameManagerCheff::AddQuestTarget() {
    if (world().prefs().GetInt(prefkey::kQuest) == 0) AddTargetAchived();
}

void GameManagerCheff::AddTargetAchived() {
    TargetAchived += 1;
    SetTargetsText();
    // No quest set up (a goal of 0 or less) reads as no progress, never a division by zero.
    float ratio = TotalTargets > 0 ? TargetAchived / TotalTargets : 0.0f;
    engine::Log::Info("Collect Ammount : " + Shortest(ratio));
    if (engine::Image* bar = Required(LevelFillBar, *this, "LevelFillBar"))
        TweenFill(*bar, ratio, kTargetFillSeconds);
    if (TargetAchived != TotalTargets) return;
    SetShown(achivedIcon, *this, "achivedIcon", true);
    SuccessSurvival();  // a completed quest also counts as a survived chase
    Invoke("QuestComplete", kQuestCompleteDelay);
}

void GameManagerCheff::QuestComplete() {
    Victory = true;
    RestartObject(LevelUp, "LevelUp");
    Invoke("DisableLevlUp", kLevelUpSeconds);
}

void GameManagerCheff::DisableLevlUp() {
    SetShown(LevelUp, *this, "LevelUp", false);
    SetShown(achivedIcon, *this, "achivedIcon", false);
    ShowCompleteInterstitial();
    Invoke("NewQuest", kNextQuestDelay);
    CancelInvoke("DisableLevlUp");
}

void GameManagerCheff::NewQuest() {
    engine::PrefStore& prefs = world().prefs();
    prefs.SetInt(prefkey::kQuest, prefs.GetInt(prefkey::kQuest) + 1);
    SetShown(QuestUnlocked, *this, "QuestUnlocked", true);
    Invoke("DisableQuest", kQuestUnlockedSeconds);
}

void GameManagerCheff::DisableQuest() {
    SetShown(QuestUnlocked, *this, "QuestUnlocked", false);
    SetQuest(world().prefs().GetInt(prefkey::kQuest));
    CancelInvoke("DisableQuest");
}

void GameManagerCheff::TweenFill(engine::Image& image, float to, float seconds) {
    // One fill at a time: a stale tween must not drag the bar back to an older value.
    engine::Tweens::KillAll(world(), image);
    engine::Tweens::FillAmount(world(), image, to, seconds);
}

void GameManagerCheff::ReflectQuests(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    t.Field("TargetAchived", &G::TargetAchived)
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
        .Field("level", &G::level);
    t.Op("SetQuest", &G::SetQuest)
        .Op("EnableLevel", &G::EnableLevel)
        .Op("AddQuestTarget", &G::AddQuestTarget)
        .Op("AddTargetAchived", &G::AddTargetAchived)
        .Op("QuestComplete", &G::QuestComplete)
        .Op("DisableLevlUp", &G::DisableLevlUp)
        .Op("NewQuest", &G::NewQuest)
        .Op("DisableQuest", &G::DisableQuest);
}

}  // namespace ChefMouse
