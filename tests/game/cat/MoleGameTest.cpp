// The whack-a-mole booth: the play button while the cat is inside, a 45 s clock from the play button,
// one mole up at a time with a new one every 0.9 s, scoring taps, and the reset when the cat leaves.
#include "game/cat/MoleGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "tests/game/cat/CatExtrasFixture.h"

namespace GrannyCat::testing {
namespace {

// Builds a booth by hand around the base fixture's cat, so a test can drive it through PlayGame,
// StartGame, Tap and Walk and read it back through Raised, Height and Timer. Booth has to be
// called first, because those readers and Tap dereference game_, which stays null until then. The
// tests then call StartInQuest before touching the game.
class MoleGameTest : public CatExtrasTest {
protected:
    // The booth's volume spans z 6..8 in front of the cat: the play spot (z 5.92) reaches into it,
    // the exit spot (z 5.6) is clear of it.
    static inline const glm::vec3 kInside{3.1f, 0.1f, 7.0f};
    static inline const glm::vec3 kOutside{3.1f, 0.1f, 2.0f};

    // The volume is centred at z 7 and 2 deep, which gives the 6 to 8 span. Particles is made
    // without Hidden, so that finding it off after the cat walks in proves the booth switched it
    // off.
    MoleGame* Booth(int moles) {
        engine::GameObject* booth = Box("Booth", {3.1f, 1, 7}, {3, 2, 2}, true);
        engine::Transform* b = &booth->transform();
        game_ = booth->AddComponent<MoleGame>();
        game_->PlayBtn.Reset(Hidden("PlayBtn", b));
        game_->TutorialPanel.Reset(Hidden("Instructions", b));
        game_->InGame.Reset(Hidden("InGame", b));
        game_->Success.Reset(Hidden("Success", b));
        game_->Particles.Reset(world().CreateObject("Particles", b));
        game_->ScoreTxt.Reset(TextObject("Score", b));
        game_->TimerTxt.Reset(TextObject("Timer", b));
        game_->Player.Reset(&cat_->transform());
        game_->clipPop = Tone("pop");
        for (int i = 0; i < moles; ++i) {
            engine::GameObject* hole = world().CreateObject("Hole" + std::to_string(i));
            hole->transform().SetPosition({1.0f + i, 0.5f, 9});
            // Each mole hangs under its own hole, so its local y is 0 when down and the hole's
            // height of 0.5 stays out of the readings taken by Height.
            engine::GameObject* mole = world().CreateObject("Mole", &hole->transform());
            mole->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.3f);
            mole->AddComponent<Mole>()->game.Reset(game_);
            game_->Moles.push_back(engine::Ref<engine::Transform>(&mole->transform()));
        }
        return game_;
    }

    // Moves the cat in one jump and then steps three frames, because entering or leaving a trigger
    // volume is reported by a physics step and not by the move itself.
    void Walk(const glm::vec3& to) {
        cat_->transform().SetPosition(to);
        Step(3);
    }
    float Height(int mole) { return game_->Moles[size_t(mole)]->localPosition().y; }
    // The 1 mm threshold counts a mole as raised while it is still moving, so two can be listed
    // when one sinks as the next rises.
    std::vector<int> Raised() {
        std::vector<int> up;
        for (int i = 0; i < int(game_->Moles.size()); ++i)
            if (Height(i) > 0.001f) up.push_back(i);
        return up;
    }
    void Tap(int mole) {
        world().GetSystem<engine::InputSystem>().TapObject(game_->Moles[size_t(mole)]->gameObject());
    }
    std::string Timer() { return game_->TimerTxt->text; }

    MoleGame* game_ = nullptr;
};

TEST_F(MoleGameTest, LeavingMidGameResetsTheClockAndScoreAndPutsTheCatAtTheExit) {
    Booth(4);
    StartInQuest(1);
    Walk(kInside);
    EXPECT_TRUE(Shown(game_->PlayBtn));
    EXPECT_FALSE(Shown(game_->Particles));

    game_->PlayGame();
    EXPECT_FALSE(Shown(game_->PlayBtn));
    EXPECT_TRUE(Shown(game_->TutorialPanel));
    game_->StartGame();
    EXPECT_FALSE(Shown(game_->TutorialPanel));
    EXPECT_TRUE(Shown(game_->InGame));
    Run(0.5f);
    // The cat was at z 7, over 1 m from this spot, so the 0.2 m tolerance cannot be met without a
    // real move.
    EXPECT_NEAR(glm::distance(cat_->transform().position(), glm::vec3(3.1f, 0.246f, 5.92f)), 0, 0.2f)
        << "the cat is placed at the booth";
    EXPECT_EQ(Raised().size(), 1u);

    // Taps score whether the mole is up or down.
    Tap(0);
    Tap(1);
    Tap(2);
    EXPECT_EQ(game_->ScoreTxt->text, "3");
    EXPECT_EQ(Plays("pop"), 3);
    Run(5);
    // 5.5 s have passed since PlayGame and 39.5 s are left, so a second already begun is shown as
    // a whole one.
    EXPECT_EQ(Timer(), "00:40");

    Walk(kOutside);
    EXPECT_EQ(Timer(), "00:45");
    EXPECT_EQ(game_->ScoreTxt->text, "0");
    // The counter is checked besides its text: a text reset alone would let the next tap show 4.
    EXPECT_EQ(game_->Score, 0);
    EXPECT_FALSE(game_->isPlaying);
    EXPECT_FALSE(Shown(game_->InGame));
    EXPECT_FALSE(Shown(game_->PlayBtn));
    EXPECT_TRUE(Shown(game_->Particles));
    Run(0.5f);
    EXPECT_NEAR(glm::distance(cat_->transform().position(), glm::vec3(3.1f, 0.246f, 5.6f)), 0, 0.2f)
        << "the cat is put at the booth's exit point";
    // A mole half-way up finishes rising, stays its 0.6 s and then goes down: 1.2 s at most.
    Run(0.8f);
    // At least 1.3 s have passed since the cat left, beyond the 1.2 s a mole needs at most.
    EXPECT_TRUE(Raised().empty()) << "the cycle ends with the last mole down";
    Run(3);
    EXPECT_TRUE(Raised().empty());
    EXPECT_EQ(Timer(), "00:45") << "the clock stays put until the next play";
}

TEST_F(MoleGameTest, TheClockRuns45sFromThePlayButtonThenSuccessAndTheMolesStop) {
    Booth(4);
    StartInQuest(1);
    Walk(kInside);
    const double play = Now();
    game_->PlayGame();
    Run(2);  // reading the instructions counts
    EXPECT_EQ(Timer(), "00:43");
    game_->StartGame();

    // One mole up at a time, a different one every 0.9 s.
    int last = -1;
    double lastChange = 0;
    int changes = 0;
    // Stops half a second before the clock ends, so the end of the game cannot disturb the
    // measured gaps.
    while (Now() < play + 44.5) {
        Step();
        std::vector<int> up = Raised();
        ASSERT_LE(up.size(), 2u) << "at most one going down while the next comes up";
        // A change is counted when the new mole reaches full height, and once per turn because
        // last then equals curr. The first one has no predecessor to measure from.
        if (game_->curr != last && Height(game_->curr) >= MoleGame::kMoleUp - 1e-4f) {
            if (last >= 0) {
                const double gap = Now() - lastChange;
                EXPECT_GE(gap, 0.9 - 1e-6);
                EXPECT_LE(gap, 0.9 + 3 * kFrame) << "at " << Now();
            }
            last = game_->curr;
            lastChange = Now();
            ++changes;
        }
    }
    // About 42.5 s of play remain after the 2 s of instructions, room for 47 gaps of 0.9 s; 45
    // allows for delays from whole frames.
    EXPECT_GE(changes, 45);
    EXPECT_FALSE(Shown(game_->Success));

    RunTo(play + 45.1);
    EXPECT_TRUE(Shown(game_->Success));
    EXPECT_FALSE(game_->isPlaying);
    EXPECT_EQ(Timer(), "00:00");
    Run(1.2f);
    EXPECT_TRUE(Raised().empty()) << "the current mole goes down and no new one rises";
    // Taken after the last mole is down, so a further grab sound would betray a cycle that still
    // runs.
    const int grabs = Plays("grab");
    Run(3);
    EXPECT_TRUE(Raised().empty());
    EXPECT_EQ(Plays("grab"), grabs);
    EXPECT_TRUE(Shown(game_->Success)) << "kept until the cat leaves";
    Walk(kOutside);
    EXPECT_FALSE(Shown(game_->Success));
}

TEST_F(MoleGameTest, ABoothWithOneMoleKeepsItUpInsteadOfHanging) {
    Booth(1);
    StartInQuest(1);
    game_->PlayGame();
    game_->StartGame();
    Run(3);
    EXPECT_EQ(game_->curr, 0);
    EXPECT_EQ(game_->next, 0);
    EXPECT_NEAR(Height(0), MoleGame::kMoleUp, 1e-4f);
    EXPECT_EQ(LogCount("fewer than two moles"), 1);
    Run(43);
    EXPECT_FALSE(game_->isPlaying);
    Run(1.2f);
    EXPECT_TRUE(Raised().empty());
}

TEST_F(MoleGameTest, AnEmptyBoothPlaysItsClockWithoutMoles) {
    Booth(0);
    StartInQuest(1);
    game_->PlayGame();
    game_->StartGame();
    Run(46);
    EXPECT_TRUE(Shown(game_->Success));
    EXPECT_EQ(LogCount("Moles is empty"), 1);
}

TEST_F(MoleGameTest, EnteringDuringAGameDoesNotOfferPlayAgain) {
    Booth(4);
    StartInQuest(1);
    game_->PlayGame();
    game_->StartGame();
    Walk(kInside);
    EXPECT_FALSE(Shown(game_->PlayBtn));
}

TEST_F(MoleGameTest, PopSoundOnlyWithSoundsOn) {
    Booth(2);
    StartInQuest(1);
    // A stored 1 means muted here: the tap still scores but no pop is played.
    prefs().SetInt("CanPlaySounds", 1);
    Tap(1);
    EXPECT_EQ(game_->ScoreTxt->text, "1");
    EXPECT_EQ(Plays("pop"), 0);
}

TEST_F(MoleGameTest, ARestartedGameRunsOneMoleCycle) {
    Booth(4);
    StartInQuest(1);
    game_->PlayGame();
    game_->StartGame();
    Run(1.3f);
    // Start pressed again mid-game: the old cycle's moles go down and only the new cycle runs.
    game_->StartGame();
    // Two cycles running side by side could raise up to four moles at once, which the limit of two
    // would catch.
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_LE(Raised().size(), 2u) << "frame " << i;
    }
}

}  // namespace
}  // namespace GrannyCat::testing
