// The chef manager's quests and special effects in the restaurant scene: the chef's own quest texts, a
// goal that cannot be divided by, a completed quest counting as a survived chase, and the first pending
// effect reset ending every running effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Drives the chef manager directly in a loaded restaurant scene and checks what each call leaves
// on the HUD, in the scene, in saved progress and in the log. A test first takes the manager from
// Load, then calls it, and reads the outcome at once or after RunFor has moved the game clock past
// a delay. Hud and HoldersNamed cover the two recurring reads, a HUD text by its short name and
// the count of live objects of one name.
class QuestsTest : public ChefSceneTest {
protected:
    std::string Hud(const std::string& name) { return Text(std::string(kHud) + "/" + name); }
    // Objects already marked for destruction are left out, so a holder that is being replaced does
    // not count next to its successor.
    int HoldersNamed(const std::string& name) {
        int n = 0;
        world().ForEachObject([&](engine::GameObject& o) {
            if (o.IsAlive() && !o.IsDestroying() && o.name() == name) ++n;
        });
        return n;
    }
};

// All rows run on one manager, so their order matters. Quest 12 expects the texts that quest 9
// left behind, and quest 3 must lose the gem piece that quest 2 created.
TEST_F(QuestsTest, EachQuestSetsTheChefsOwnTextsAndLevelPieces) {
    struct Row {
        int quest;
        const char* level;
        const char* mission;
        const char* targets;
        const char* piece;  // child of the holder, or empty
    };
    const std::vector<Row> table = {
        {0, "Level 1", "Pick Any Item and Throw on Granny Without getting caught!", "0 / 1", ""},
        {2, "Level 3", "Find 5 Rubbies Hidden in the Home!", "0 / 5", "LevelGem"},
        {3, "Level 4", "Hit 3 Object To the Granny!", "0 / 3", ""},
        {6, "Level 7", "Hit 5 Object Tto the Granny!", "0 / 5", ""},
        {8, "Level 9", "Find keys and Open The Quest Box!", "0 / 2", "LevelKeys"},
        {9, "Level 10", "Enjoy The OpenWorld Experience!", "Free", ""},
        // Past the table: only the level line, the empty holder and the empty bar change.
        {12, "Level 13", "Enjoy The OpenWorld Experience!", "Free", ""},
    };
    GameManagerCheff& m = Load();
    for (const Row& row : table) {
        SCOPED_TRACE(row.quest);
        m.SetQuest(row.quest);
        EXPECT_EQ(Hud("LevelTxt"), row.level);
        EXPECT_EQ(Hud("MissionStatement"), row.mission);
        EXPECT_EQ(Hud("TargetsTxt"), row.targets);
        EXPECT_EQ(HoldersNamed("GenerateLevels"), 1);
        ASSERT_TRUE(m.StageHolder);
        // An empty string ends at its first character, so the row then expects no level piece at
        // all.
        if (*row.piece) {
            ASSERT_TRUE(m.level);
            EXPECT_EQ(m.level->gameObject().name(), row.piece);
            EXPECT_EQ(m.level->parent(), m.StageHolder.Get());
        } else {
            EXPECT_FALSE(m.level);
        }
    }
}

TEST_F(QuestsTest, AGoalOfZeroOrLessReadsAsNoProgress) {
    GameManagerCheff& m = Load();
    for (float goal : {0.0f, -2.0f}) {
        m.TotalTargets = goal;
        m.TargetAchived = 0;
        m.AddTargetAchived();
        RunFor(1.05);
        EXPECT_FLOAT_EQ(Fill(std::string(kHud) + "/LevelBar/Fill"), 0);
    }
    // Each goal writes its own line with an amount of 0, which makes two lines for 0 and -2.
    EXPECT_EQ(log_.Count("Collect Ammount : 0"), 2);
    EXPECT_FALSE(m.IsInvoking("QuestComplete"));
}

TEST_F(QuestsTest, ACompletedQuestAlsoCountsAsASurvivedChase) {
    // Victory is static and outlives a scene, so it is cleared first; otherwise a value left by
    // another test could satisfy the check below.
    GameManagerCheff::Victory = false;
    GameManagerCheff& m = Load();
    m.SetQuest(0);
    m.AddQuestTarget();  // quest 0 counts through AddQuestTarget
    EXPECT_EQ(Hud("TargetsTxt"), "1 / 1");
    EXPECT_TRUE(Shown(std::string(kHud) + "/Tick"));
    // No countdown was started here, yet the bar gains the quarter that one survived chase is
    // worth.
    EXPECT_FLOAT_EQ(Fill(std::string(kHud) + "/RankBar/Fill"), 0.25f);
    EXPECT_TRUE(m.IsInvoking("QuestComplete"));
    RunFor(0.55);
    EXPECT_TRUE(GameManagerCheff::Victory);
    // The stored quest number decides whether the call counts, so changing the preference alone is
    // enough to make the second call do nothing.
    prefs().SetInt("Quest", 1);
    m.AddQuestTarget();  // counts only in quest 0
    EXPECT_EQ(Hud("TargetsTxt"), "1 / 1");
}

TEST_F(QuestsTest, TheFirstPendingResetEndsEveryEffectButTheBees) {
    GameManagerCheff& m = Load();
    engine::Animator& chef = *Object("Chef/Model").GetComponent<engine::Animator>();
    m.FireEffect();
    // The animator may or may not have consumed the trigger yet, so either a pending trigger or
    // the entered state is accepted.
    EXPECT_TRUE(chef.IsTriggerSet("FireAttack") || chef.IsInState("FireAttack"));
    EXPECT_TRUE(log_.Contains("grannyAnim; Model"));
    RunFor(1);
    m.ElectricEffect();
    m.GrantReward(1);
    EXPECT_TRUE(Shown("Chef/Effects/Bees"));
    EXPECT_TRUE(Shown("Chef/Effects/BeeSounds"));
    // Fire started 1 s before electric. This stops 3.95 s after the fire began, with both still
    // showing, and the next 0.1 s crosses the fire's reset at about 4 s, which ends electric after
    // only about 3 s of its own.
    RunFor(2.95);
    EXPECT_TRUE(Shown("Chef/Effects/Fire"));
    EXPECT_TRUE(Shown("Chef/Effects/Electric"));
    RunFor(0.1);
    EXPECT_FALSE(Shown("Chef/Effects/Fire"));
    EXPECT_FALSE(Shown("Chef/Effects/Electric"));
    EXPECT_FALSE(m.IsInvoking("ResetAllEffects"));  // the later resets were cancelled
    EXPECT_TRUE(Shown("Chef/Effects/Bees"));        // bees are not hidden by the reset

    m.TornadoEffect();
    m.DiscoEffect();
    EXPECT_TRUE(Shown("Chef/Effects/Tornado"));
    EXPECT_TRUE(Shown("Chef/Effects/Disco"));
    RunFor(5.05);
    EXPECT_FALSE(Shown("Chef/Effects/Tornado"));
    EXPECT_FALSE(Shown("Chef/Effects/Disco"));
    // The earlier resets have run by now, so a pending one could come only from this call.
    m.GrantReward(7);  // no such effect
    EXPECT_FALSE(m.IsInvoking("ResetAllEffects"));
}

TEST_F(QuestsTest, MissingEffectObjectsAreSkippedAndReportedOnce) {
    GameManagerCheff& m = Load();
    // The references are cleared after Load so that the loaded scene cannot fill them in again.
    // Two effect calls and a reset must then give one line for each field, not one for each use.
    m.fireEffect.Reset();
    m.grannyAnim.Reset();
    m.FireEffect();
    m.FireEffect();
    m.ResetAllEffects();
    EXPECT_EQ(log_.Count("GameManagerCheff: fireEffect is not set; step skipped"), 1);
    EXPECT_EQ(log_.Count("GameManagerCheff: grannyAnim is not set; step skipped"), 1);
}

}  // namespace
}  // namespace ChefMouse::testing
