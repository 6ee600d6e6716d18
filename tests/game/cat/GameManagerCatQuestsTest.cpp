// The cat manager's quests, completion sequence, balances and survival countdown, seen through the HUD
// and the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/cat/CatSceneFixture.h"

namespace GrannyCat::testing {
namespace {

// Each test starts the cat manager in the fixture's scene, drives it through its own methods and
// reads the outcome from HUD texts, shown panels, bar fill and saved values. Moments are measured
// from a captured Now(), because RunUntil takes that start and an offset in seconds.
class CatQuestsTest : public CatSceneTest {
protected:
    // A returning player: the tutorial is behind them, so the saved quest is set up at start.
    GameManagerCat& StartAtQuest(int quest) {
        // These values must be saved before LoadAndBegin, since the manager reads them while it
        // starts. With FirstOpen but no movePanel the quest is still set up, but its message stays
        // hidden.
        prefs().SetInt("FirstOpen", 1);
        prefs().SetInt("movePanel", 1);
        prefs().SetInt("Quest", quest);
        return LoadAndBegin();
    }
    int CountObjectsNamed(const std::string& name) {
        int n = 0;
        // Objects that are no longer alive are skipped, so a destroyed one that the walk still
        // visits does not raise the count.
        world().ForEachObject([&](engine::GameObject& o) {
            if (o.IsAlive() && o.name() == name) ++n;
        });
        return n;
    }
};

TEST_F(CatQuestsTest, FreshInstallSetsNoQuestAndShowsZeroBalances) {
    GameManagerCat& m = LoadAndBegin();
    EXPECT_EQ(Text("Canvas/Coins"), "0");
    EXPECT_EQ(Text("Canvas/Keys"), "0");
    EXPECT_EQ(Text("Canvas/Level"), "");
    EXPECT_EQ(Text("Canvas/Targets"), "");
    EXPECT_EQ(m.TotalTargets, 0);
    EXPECT_EQ(CountObjectsNamed("GenerateLevels"), 0);
    EXPECT_FALSE(Shown("Canvas/Message"));

    // A count before any quest is set up reads as no progress, not a division by zero.
    m.AddTargetAchived();
    EXPECT_TRUE(log_.Contains("Collect Ammount : 0"));
    EXPECT_EQ(Text("Canvas/Targets"), "1 / 0");
    // One target out of zero must not count as reaching the total, or a completion would be
    // scheduled with no quest running.
    EXPECT_FALSE(m.IsInvoking("QuestComplete"));
}

// Quest 0 needs a single target, and surviving the countdown supplies it. The level text is the
// quest index plus one, so index 0 reads "Level 1" and index 1 reads "Level 2".
TEST_F(CatQuestsTest, QuestZeroCompletesWhenTheCountdownRunsOut) {
    GameManagerCat& m = StartAtQuest(0);
    EXPECT_EQ(Text("Canvas/Level"), "Level 1");
    EXPECT_EQ(Text("Canvas/Targets"), "0 / 1");
    EXPECT_EQ(Text("Canvas/Mission"), "Pick Any Item and Throw on Granny Without getting caught!");
    EXPECT_EQ(Text("Canvas/Message/Text"), "Pick Any Item and Throw on Granny!");
    EXPECT_TRUE(Shown("Canvas/Message"));

    double hit = Now();
    m.StartCalCulateSurvival();
    RunUntil(hit, 1);
    EXPECT_EQ(Text("Canvas/Survival"), "00:19");
    while (Text("Canvas/Survival") != "Safe" && Now() < hit + 25) world().Step(kFrame);
    // The loop above stops on the first frame that reads "Safe". Its cap of 25 seconds makes a
    // countdown that does not end fail the next check instead of hanging the test.
    double done = Now();
    // The world advances in whole frames, so the end may land slightly off 20 seconds; two frames
    // of slack allow for that.
    EXPECT_NEAR(done - hit, 20, 2 * kFrame);
    EXPECT_FALSE(m.survival);
    EXPECT_EQ(Text("Canvas/Targets"), "1 / 1");
    EXPECT_TRUE(Shown("Canvas/Tick"));
    EXPECT_TRUE(log_.Contains("Collect Ammount : 1"));
    // The bar takes a second to reach its new value, so it is read just after that, when it should
    // be exactly full.
    RunUntil(done, 1.05);
    EXPECT_EQ(Fill("Canvas/LevelFill"), 1);

    // 8.4 and 8.6 bracket the switch to the next quest, due 8.5 seconds after the last target was
    // counted.
    RunUntil(done, 8.4);
    EXPECT_EQ(Text("Canvas/Level"), "Level 1");
    EXPECT_EQ(Text("Canvas/Targets"), "1 / 1");  // completing never counts a further target
    RunUntil(done, 8.6);
    EXPECT_EQ(Text("Canvas/Level"), "Level 2");
    EXPECT_EQ(Text("Canvas/Targets"), "0 / 3");
    EXPECT_EQ(prefs().GetInt("Quest"), 1);
    EXPECT_EQ(Text("Canvas/Message/Text"), "Break Any 3 Items in the Home!");
    EXPECT_EQ(Fill("Canvas/LevelFill"), 0);
}

// Quest 5 has five targets, so one count aims the bar at 1/5 = 0.2 and two at 2/5 = 0.4. The
// second count comes at 0.5 s and starts a fresh one-second fill: still short of 0.4 at 1.2 s, and
// there by 1.55 s.
TEST_F(CatQuestsTest, LevelBarFillsTowardsEachCountOverASecond) {
    GameManagerCat& m = StartAtQuest(5);
    EXPECT_EQ(Fill("Canvas/LevelFill"), 0);  // the scene's 0.5 is reset at set-up
    double t0 = Now();
    m.AddTargetAchived();
    EXPECT_TRUE(log_.Contains("Collect Ammount : 0.2"));
    RunUntil(t0, 0.5);
    EXPECT_GT(Fill("Canvas/LevelFill"), 0);
    EXPECT_LT(Fill("Canvas/LevelFill"), 0.2f);
    m.AddTargetAchived();  // a new count takes over from where the bar is
    RunUntil(t0, 1.2);
    EXPECT_LT(Fill("Canvas/LevelFill"), 0.4f);
    RunUntil(t0, 1.55);
    EXPECT_FLOAT_EQ(Fill("Canvas/LevelFill"), 0.4f);
}

// Only FirstOpen is saved here, not movePanel. The quest is set up as usual, but its message is
// held back.
TEST_F(CatQuestsTest, FirstQuestMessageWaitsForTheMoveStep) {
    prefs().SetInt("FirstOpen", 1);
    LoadAndBegin();
    EXPECT_EQ(Text("Canvas/Level"), "Level 1");
    EXPECT_FALSE(Shown("Canvas/Message"));
}

TEST_F(CatQuestsTest, CompletionSequenceRunsAtItsTimes) {
    GameManagerCat& m = StartAtQuest(1);
    for (int i = 0; i < 3; ++i) m.AddTargetAchived();
    // No frame runs between the third count and this reading, so the offsets below start at the
    // moment of completion.
    double t0 = Now();
    EXPECT_EQ(Text("Canvas/Targets"), "3 / 3");
    EXPECT_TRUE(Shown("Canvas/Tick"));

    // The state expected a given number of seconds after the last target.
    struct Checkpoint {
        double at;
        bool tick, levelUp, questUnlocked;
        int quest;
        const char* level;
    };
    // Rows come in pairs around each change: LevelUp appears at 0.5 s, it and the tick go at 3 s,
    // QuestUnlocked appears at 6.5 s and goes at 8.5 s. The saved quest moves on at 6.5 s, two
    // seconds before the HUD shows the new level. Rows must stay in time order, because the loop
    // steps one running world forward.
    const std::vector<Checkpoint> table = {
        {0.45, true, false, false, 1, "Level 2"},  {0.55, true, true, false, 1, "Level 2"},
        {2.95, true, true, false, 1, "Level 2"},   {3.05, false, false, false, 1, "Level 2"},
        {6.45, false, false, false, 1, "Level 2"}, {6.55, false, false, true, 2, "Level 2"},
        {8.45, false, false, true, 2, "Level 2"},  {8.55, false, false, false, 2, "Level 3"},
    };
    for (const Checkpoint& c : table) {
        RunUntil(t0, c.at);
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        EXPECT_EQ(Shown("Canvas/Tick"), c.tick);
        EXPECT_EQ(Shown("Canvas/LevelUp"), c.levelUp);
        EXPECT_EQ(Shown("Canvas/QuestUnlocked"), c.questUnlocked);
        EXPECT_EQ(prefs().GetInt("Quest"), c.quest);
        EXPECT_EQ(Text("Canvas/Level"), c.level);
    }
    // The completion ad re-armed the in-game notice.
    EXPECT_TRUE(m.IsInvoking("ShowInterMsg"));
    EXPECT_EQ(Text("Canvas/Targets"), "0 / 5");
    EXPECT_EQ(Text("Canvas/Mission"), "Find 5 Rubbies Hidden in the Home!");
    // Quest 2 is one of those with a level group, so setting it up also fills level with the
    // instantiated gems.
    ASSERT_TRUE(m.level);
    EXPECT_EQ(m.level->gameObject().name(), "HomeGems");
}

TEST_F(CatQuestsTest, ACountPastTheTotalStartsNoSecondCompletion) {
    GameManagerCat& m = StartAtQuest(1);
    for (int i = 0; i < 3; ++i) m.AddTargetAchived();
    double t0 = Now();
    // The extra count lands inside the running sequence, before its first step at 0.5 s.
    RunUntil(t0, 0.2);
    m.AddTargetAchived();
    EXPECT_EQ(Text("Canvas/Targets"), "4 / 3");
    // The logged value is achieved divided by total and is not capped: 4 / 3 = 1.3333334.
    EXPECT_TRUE(log_.Contains("Collect Ammount : 1.3333334"));
    // A second sequence begun at 0.2 s would be over by 8.7 s, so 20 s is ample for a wrong extra
    // step to show. The saved quest must have moved by one only, from 1 to 2.
    RunUntil(t0, 20);
    EXPECT_EQ(prefs().GetInt("Quest"), 2);
    EXPECT_EQ(Text("Canvas/Level"), "Level 3");
    EXPECT_EQ(Text("Canvas/Targets"), "0 / 5");
}

TEST_F(CatQuestsTest, FreePlayNeverCompletes) {
    GameManagerCat& m = StartAtQuest(9);
    EXPECT_EQ(Text("Canvas/Level"), "Level 10");
    EXPECT_EQ(Text("Canvas/Targets"), "Free");
    EXPECT_EQ(Text("Canvas/Mission"), "Enjoy The OpenWorld Experience!");
    EXPECT_EQ(Text("Canvas/Message/Text"), "Enjoy The Free Experience!");

    // A survived chase counts only in quest 0.
    double t0 = Now();
    m.StartCalCulateSurvival();
    // The countdown ends at 20 s and a completion started there would finish at 28.5 s, so by 30 s
    // any wrongly started one would have changed the saved quest.
    RunUntil(t0, 30);
    EXPECT_EQ(Text("Canvas/Survival"), "Safe");
    EXPECT_EQ(Text("Canvas/Targets"), "Free");
    EXPECT_EQ(m.TargetAchived, 0);
    EXPECT_EQ(prefs().GetInt("Quest"), 9);
}

// Index 9 is the last quest, so 10 has no entry. The mission, target text and total then keep the
// values of quest 3, while TargetAchived goes back to 0. That is why the HUD still reads "1 / 3"
// beside a counter of 0.
TEST_F(CatQuestsTest, AnIndexPastTheTableSetsOnlyLevelHolderAndBar) {
    GameManagerCat& m = StartAtQuest(3);
    // One count beforehand makes the reset of the counter and the bar visible.
    m.AddTargetAchived();
    m.SetQuest(10);
    EXPECT_EQ(Text("Canvas/Level"), "Level 11");
    EXPECT_EQ(Text("Canvas/Mission"), "Hit 3 Object Tto the Granny!");
    EXPECT_EQ(Text("Canvas/Targets"), "1 / 3");
    EXPECT_EQ(m.TotalTargets, 3);
    EXPECT_EQ(m.TargetAchived, 0);
    EXPECT_EQ(Fill("Canvas/LevelFill"), 0);
    ASSERT_TRUE(m.StageHolder);
    EXPECT_EQ(m.StageHolder->childCount(), 0);
    EXPECT_FALSE(m.level);
}

// Quests 2 and 7 use the gems group, 4 and 8 the keys group, and the other quests listed build
// none. Env selects home (0), office (1) or outdoor (2), and the unlisted value 5 falls back to
// home. The holder exists even when no group goes into it.
TEST_F(CatQuestsTest, EnvironmentChoosesTheLevelGroup) {
    struct Case {
        int env, quest;
        const char* group;  // root of the instantiated level group, or empty
        const char* holder;
    };
    const std::vector<Case> cases = {
        {0, 2, "HomeGems", "LevelsHome"},     {0, 7, "HomeGems", "LevelsHome"},
        {0, 4, "HomeKeys", "LevelsHome"},     {0, 8, "HomeKeys", "LevelsHome"},
        {1, 7, "OfficeGems", "LevelsOffice"}, {2, 1, "", "LevelsOutdoor"},
        {5, 2, "HomeGems", "LevelsHome"},     {0, 3, "", "LevelsHome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Env " + std::to_string(c.env) + " quest " + std::to_string(c.quest));
        // Saved values carry over from one case to the next, so each case writes its own Env and
        // quest before the scene is loaded again.
        prefs().SetInt("Env", c.env);
        GameManagerCat& m = StartAtQuest(c.quest);
        EXPECT_EQ(m.LevelHolderName, c.holder);
        ASSERT_TRUE(m.StageHolder);
        if (*c.group) {
            ASSERT_TRUE(m.level);
            EXPECT_EQ(m.level->gameObject().name(), c.group);
            EXPECT_EQ(m.level->parent(), m.StageHolder.Get());
        } else {
            EXPECT_FALSE(m.level);
            EXPECT_EQ(m.StageHolder->childCount(), 0);
        }
    }
}

TEST_F(CatQuestsTest, EnableLevelReplacesTheHolderAtOnce) {
    GameManagerCat& m = StartAtQuest(2);
    // These are Refs, not raw pointers, so they can be tested after their objects are destroyed: a
    // Ref then reads as false.
    engine::Ref<engine::Transform> oldHolder = m.StageHolder;
    engine::Ref<engine::Transform> oldLevel = m.level;
    ASSERT_TRUE(oldHolder && oldLevel);
    EXPECT_EQ(oldHolder->parent(), &m.transform());
    // The group keeps its authored pose, wherever the manager stands.
    engine::GameObject* gem = world().FindWithTag("Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->transform().position(), glm::vec3(1, 1, 2));

    // Quest 7 uses the same gems group as quest 2, so this also shows that the group is rebuilt
    // rather than kept. No frame is stepped before the checks, so the old holder has to be gone by
    // the time EnableLevel returns.
    m.EnableLevel(7);
    EXPECT_FALSE(oldHolder);
    EXPECT_FALSE(oldLevel);
    EXPECT_EQ(CountObjectsNamed("GenerateLevels"), 1);
    ASSERT_TRUE(m.level);
    EXPECT_EQ(m.level->parent(), m.StageHolder.Get());
    // Old and new holder share a name, so a lookup finds the right one only if the old one is
    // already destroyed.
    EXPECT_EQ(world().Find("GenerateLevels"), &m.StageHolder->gameObject());
}

TEST_F(CatQuestsTest, AMissingLevelGroupLeavesTheHolderEmpty) {
    prefs().SetInt("Env", 1);  // the fixture has no LevelsOffice/LevelKeys
    GameManagerCat& m = StartAtQuest(4);
    EXPECT_TRUE(log_.Contains("LevelsOffice/LevelKeys"));
    ASSERT_TRUE(m.StageHolder);
    EXPECT_FALSE(m.level);
    // The rest of the quest set-up still runs after the failed lookup, so the HUD shows the
    // quest's total of 2.
    EXPECT_EQ(Text("Canvas/Targets"), "0 / 2");
}

// A gain while the burst is showing does not extend it: with gains at 0 s and 2 s it still ends at
// 3 s, not at 5 s. Both gains count towards the balance.
TEST_F(CatQuestsTest, CoinBurstEndsThreeSecondsAfterTheFirstGain) {
    GameManagerCat& m = LoadAndBegin();
    double t0 = Now();
    m.AddCoins(1);
    EXPECT_TRUE(Shown("Canvas/GemsFx"));
    RunUntil(t0, 2);
    m.AddCoins(1);
    EXPECT_TRUE(Shown("Canvas/GemsFx"));
    RunUntil(t0, 2.95);
    EXPECT_TRUE(Shown("Canvas/GemsFx"));
    RunUntil(t0, 3.05);
    EXPECT_FALSE(Shown("Canvas/GemsFx"));
    // This is past 2 + 3 = 5 s, so a second burst or timer left by the later gain would have shown
    // itself.
    RunUntil(t0, 5.5);
    EXPECT_FALSE(Shown("Canvas/GemsFx"));
    EXPECT_EQ(prefs().GetInt("CatCoins"), 2);
    EXPECT_EQ(m.coins, 2);
    EXPECT_EQ(Text("Canvas/Coins"), "2");
}

// The key burst has its own length of two seconds, against three for coins. A key at 1.0 s ends
// together with the coins at 3 s, so only the key at 0.5 s, which ends at 2.5 s, tells the two
// timers apart.
TEST_F(CatQuestsTest, KeyBurstRunsBesideTheCoinBurst) {
    struct Case {
        double keyAt;
        std::vector<std::pair<double, std::pair<bool, bool>>> checks;  // at: (coin burst, key burst)
    };
    const std::vector<Case> cases = {
        {1.0, {{2.95, {true, true}}, {3.05, {false, false}}}},
        {0.5, {{2.45, {true, true}}, {2.55, {true, false}}, {3.05, {false, false}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key at " + std::to_string(c.keyAt));
        GameManagerCat& m = LoadAndBegin();
        double t0 = Now();
        m.AddCoins(10);
        RunUntil(t0, c.keyAt);
        m.AddKeys(1);
        for (const auto& [at, shown] : c.checks) {
            RunUntil(t0, at);
            EXPECT_EQ(Shown("Canvas/GemsFx"), shown.first) << at;
            EXPECT_EQ(Shown("Canvas/KeyFx"), shown.second) << at;
        }
    }
    // Balances are saved, so they add up over both loads: 10 + 10 coins and 1 + 1 keys.
    EXPECT_EQ(prefs().GetInt("CatCoins"), 20);
    EXPECT_EQ(prefs().GetInt("CatKeys"), 2);
    EXPECT_EQ(Text("Canvas/Keys"), "2");
}

TEST_F(CatQuestsTest, CountdownShowsRoundedSecondsAndRestartsOnAHit) {
    GameManagerCat& m = LoadAndBegin();
    double t0 = Now();
    m.StartCalCulateSurvival();
    RunUntil(t0, 0.4);
    EXPECT_EQ(Text("Canvas/Survival"), "00:20");
    RunUntil(t0, 12.8);
    EXPECT_EQ(Text("Canvas/Survival"), "00:07");
    m.StartCalCulateSurvival();
    EXPECT_EQ(m.SurvivalTime, 20);
    RunUntil(t0, 30);
    EXPECT_TRUE(m.survival);
    RunUntil(t0, 33);
    EXPECT_EQ(Text("Canvas/Survival"), "Safe");
    EXPECT_FALSE(m.survival);
}

// FirstOpen is saved so that a fresh install cannot be the reason no quest is set up; isgamePlay
// alone has to prevent it.
TEST_F(CatQuestsTest, MenuInstanceRunsNoCountdownAndSetsNoQuest) {
    prefs().SetInt("FirstOpen", 1);
    GameManagerCat& m = Load();
    // The flag must be cleared between Load and Begin, because the manager decides on the quest
    // when it starts.
    m.isgamePlay = false;
    Begin();
    m.StartCalCulateSurvival();
    world().StepFrames(120, kFrame);
    EXPECT_EQ(m.SurvivalTime, 20);
    EXPECT_EQ(Text("Canvas/Survival"), "");
    EXPECT_EQ(Text("Canvas/Level"), "");
}

}  // namespace
}  // namespace GrannyCat::testing
