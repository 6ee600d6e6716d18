// GameManagerCheff, rank: the 20-second survival countdown after every prank, the rank bar it fills
// (four survived chases raise the saved rank by one) and the chef's hit meter with its three looks.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

using game::Required;
using game::SetShown;
using game::SetText;
namespace prefkey = game::prefkey;

// Scores the chases and shows how battered the chef is. StartCalCulateSurvival arms a countdown,
// Update runs it down, and SuccessSurvival turns its end into a step of the rank bar or a new
// rank; a completed quest enters at SuccessSurvival directly. rankcount and fillvalue move
// together and are not saved here, unlike the rank itself. The hit meter is separate: UpdateHit
// loads the saved value and picks a look, and Precentage_MinusHitcounter lowers the value and
// saves it.
constexpr int kChasesPerRank = 4;
// One chase is worth 0.25 of the bar, so it shows 0.25, 0.5 and 0.75 before the fourth chase
// empties it.
constexpr float kRankStep = 1.0f / kChasesPerRank;
constexpr float kHitFillSeconds = 1;   // [Units: s]
constexpr float kHitCut = -0.3f;       // Precentage_MinusHitcounter keeps 70 %
constexpr float kAngryLookFrom = 200;  // hit meter bands of the chef's looks
constexpr float kFuriousLookFrom = 350;
constexpr float kFuriousLookTo = 500;  // inclusive; above it the looks are left as they are
constexpr size_t kLookCount = 3;

void GameManagerCheff::Update() {
    if (!isgamePlay || !survival) return;
    SurvivalTime -= world().time().deltaTime;
    SetText(SurvivalTxt, *this, "SurvivalTxt", engine::Format::Countdown(SurvivalTime));
    if (SurvivalTime <= 0) {
        // Cleared so that the guard at the top stops the next frame from counting the same chase
        // again. The time may end slightly below zero, for example 0.01 - 0.016 = -0.006, hence
        // the test for zero or less.
        survival = false;
        SuccessSurvival();
    }
}

// Calling this during a countdown starts it again from the full time, and the interrupted chase
// earns nothing.
void GameManagerCheff::StartCalCulateSurvival() {
    survival = true;
    SurvivalTime = kSurvivalSeconds;
}

// Example with a saved rank of 1: three chases bring rankcount to 3, and the fourth finds 3 >= 3,
// saves rank 2 and sets count and bar back to 0. The label is written last, so it shows the new
// rank in place of the countdown.
void GameManagerCheff::SuccessSurvival() {
    engine::PrefStore& prefs = world().prefs();
    SetShown(SurvivalConfetti, *this, "SurvivalConfetti", true);
    if (rankcount >= kChasesPerRank - 1) {
        rankcount = 0;
        prefs.SetInt(prefkey::kRank, prefs.GetInt(prefkey::kRank) + 1);
        fillvalue = 0;
        if (engine::Image* bar = Required(fillimage, *this, "fillimage")) bar->SetFillAmount(0);
        SetShown(RankedupPanel, *this, "RankedupPanel", true);
    } else {
        rankcount += 1;
        fillvalue += kRankStep;
        if (engine::Image* bar = Required(fillimage, *this, "fillimage")) bar->SetFillAmount(fillvalue);
    }
    SetText(SurvivalTxt, *this, "SurvivalTxt", "Rank: " + std::to_string(prefs.GetInt(prefkey::kRank)));
    TeacherStopFollowPlayer();
}

void GameManagerCheff::ShowHitMeter() {
    SetText(HitCounter, *this, "HitCounter", std::to_string(engine::Format::RoundHalfToEven(hitcounter)));
    // A meter without a full scale reads empty, never a bar tweened to infinity.
    float ratio = totalHit > 0 ? hitcounter / totalHit : 0.0f;
    // Written as a negation so that a NaN scale is caught too, just as the ratio above falls back
    // to 0 for it.
    if (!(totalHit > 0))
        engine::Log::WarnOnce("GameManagerCheff.totalHit", "GameManagerCheff: totalHit is " +
                                                               engine::Format::Shortest(totalHit) +
                                                               "; the hit bar shows empty");
    if (engine::Image* bar = Required(HitFill, *this, "HitFill")) TweenFill(*bar, ratio, kHitFillSeconds);
}

void GameManagerCheff::UpdateHit() {
    hitcounter = world().prefs().GetFloat(prefkey::kTeacherHit);
    ShowHitMeter();
    // The meter has already been refreshed at this point; only the choice of look is skipped.
    if (hitcounter > kFuriousLookTo) return;
    if (TeacherModes.size() < kLookCount) {
        engine::Log::WarnOnce("GameManagerCheff.TeacherModes",
                              "GameManagerCheff: TeacherModes holds " + std::to_string(TeacherModes.size()) +
                                  " looks, three needed; the chef's look is left as it is");
        return;
    }
    // Each lower limit belongs to the higher band: 199 gives look 0, 200 gives look 1, 349 still
    // 1, and 350 up to 500 gives look 2.
    size_t look = hitcounter < kAngryLookFrom ? 0 : hitcounter < kFuriousLookFrom ? 1 : 2;
    // Runs over the whole list, so entries past the third are switched off and empty ones are
    // skipped.
    for (size_t i = 0; i < TeacherModes.size(); ++i)
        if (engine::GameObject* mode = TeacherModes[i].Get()) mode->SetActive(i == look);
}

// A value of 200 becomes 200 - 60 = 140. The looks are not changed here; they follow at the next
// UpdateHit, which reads the value saved below.
void GameManagerCheff::Precentage_MinusHitcounter() {
    hitcounter = hitcounter + hitcounter * kHitCut;
    ShowHitMeter();
    world().prefs().SetFloat(prefkey::kTeacherHit, hitcounter);
    engine::Log::Info("HitCounter=" + engine::Format::Shortest(hitcounter));
}

void GameManagerCheff::ReflectRank(engine::TypeBuilder<GameManagerCheff>& t) {
    using G = GameManagerCheff;
    // Names differ by case: "HitCounter" is the text on screen, "hitcounter" the number behind it.
    t.Field("SurvivalTime", &G::SurvivalTime)
        .Field("survival", &G::survival)
        .Field("SurvivalTxt", &G::SurvivalTxt)
        .Field("SurvivalConfetti", &G::SurvivalConfetti)
        .Field("RankedupPanel", &G::RankedupPanel)
        .Field("fillimage", &G::fillimage)
        .Field("rankcount", &G::rankcount)
        .Field("fillvalue", &G::fillvalue)
        .Field("HitCounter", &G::HitCounter)
        .Field("HitFill", &G::HitFill)
        .Field("hitcounter", &G::hitcounter)
        .Field("totalHit", &G::totalHit)
        .Field("TeacherModes", &G::TeacherModes);
    t.Op("StartCalCulateSurvival", &G::StartCalCulateSurvival)
        .Op("SuccessSurvival", &G::SuccessSurvival)
        .Op("UpdateHit", &G::UpdateHit)
        .Op("Precentage_MinusHitcounter", &G::Precentage_MinusHitcounter);
}

}  // namespace ChefMouse
