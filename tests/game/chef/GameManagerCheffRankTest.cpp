// The chef manager's survival countdown, the rank it feeds and the hit meter with the chef's three
// looks, in the restaurant scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Checks how survived chases turn into rank and how the stored hit total turns into a number, a
// bar and one of three looks. A chase is a 20-second countdown advanced by RunFor; when it runs
// out, the rank bar gains a quarter, and the fourth quarter raises the stored rank. The hit tests
// write TeacherHit to saved progress and then call UpdateHit, which reads it back and refreshes
// the display.
class RankTest : public ChefSceneTest {
protected:
    std::string Survival() { return Text(std::string(kHud) + "/SurvivalTxt"); }
    float RankFill() { return Fill(std::string(kHud) + "/RankBar/Fill"); }
    // The extra 0.05 s carries the clock past the end of the 20 s countdown, so one call is worth
    // one finished chase.
    void SurviveAChase(GameManagerCheff& m) {
        m.StartCalCulateSurvival();
        RunFor(20.05);
    }
    int Look() {
        int shown = -1;
        // With none shown the result stays -1, and 9 matches no expected look, so two looks
        // showing at once fail the comparison.
        for (int i = 0; i < 3; ++i)
            if (Shown(kLooks + std::to_string(i))) shown = shown == -1 ? i : 9;  // 9: more than one
        return shown;
    }
};

TEST_F(RankTest, TheCountdownShowsWholeSecondsAndRestartsOnEveryPrank) {
    GameManagerCheff& m = Load();
    EXPECT_EQ(Survival(), "Rank: 1");
    m.StartCalCulateSurvival();
    RunFor(kFrame);
    EXPECT_EQ(Survival(), "00:20");
    // Slightly less than 8 s remain and the text still says 08, so the seconds are rounded, not
    // cut off.
    RunFor(12);
    EXPECT_EQ(Survival(), "00:08");
    m.StartCalCulateSurvival();
    RunFor(kFrame);
    EXPECT_EQ(Survival(), "00:20");
    m.SurvivalTime = 0.45f;
    RunFor(kFrame);
    EXPECT_EQ(Survival(), "00:00");  // 0.4 s left rounds to nothing
    EXPECT_TRUE(m.survival);
}

TEST_F(RankTest, FourSurvivedChasesRaiseTheRankByOne) {
    GameManagerCheff& m = Load();
    for (float fill : {0.25f, 0.5f, 0.75f}) {
        SurviveAChase(m);
        EXPECT_FLOAT_EQ(RankFill(), fill);
        EXPECT_EQ(Survival(), "Rank: 1");
        EXPECT_FALSE(Shown("Canvas/RankedupPanel"));
    }
    EXPECT_TRUE(Shown("Canvas/SurvivalConfetti"));
    // The fourth quarter fills the bar, which goes back to 0 as the rank moves from 1 to 2.
    SurviveAChase(m);
    EXPECT_EQ(prefs().GetInt("rank"), 2);
    EXPECT_EQ(Survival(), "Rank: 2");
    EXPECT_FLOAT_EQ(RankFill(), 0);
    EXPECT_TRUE(Shown("Canvas/RankedupPanel"));
    EXPECT_FALSE(m.survival);
}

TEST_F(RankTest, TheRankBarStartsEmptyOnEveryLoad) {
    GameManagerCheff* m = &Load();
    for (int i = 0; i < 3; ++i) SurviveAChase(*m);
    // The manager is taken again from the new scene. Had the three quarters been kept, the next
    // chase would raise the rank; instead it shows 0.25.
    m = &Load();
    EXPECT_FLOAT_EQ(RankFill(), 0);
    SurviveAChase(*m);
    EXPECT_EQ(prefs().GetInt("rank"), 1);
    EXPECT_FLOAT_EQ(RankFill(), 0.25f);
}

TEST_F(RankTest, TheCountdownGoesOnAfterTheCatchAndCountsAsSurvived) {
    GameManagerCheff& m = Load();
    m.StartCalCulateSurvival();
    RunFor(5);
    m.FailGame();
    // 5 s and 15.1 s together pass the 20 s mark, so being caught does not stop the count.
    RunFor(15.1);
    EXPECT_FLOAT_EQ(RankFill(), 0.25f);
    EXPECT_TRUE(Shown("Canvas/FailPanel"));
}

TEST_F(RankTest, TheHitMeterPicksTheChefsLookByBand) {
    struct Band {
        float meter;
        const char* shown;
        int look;  // -1: the looks are left as they are
    };
    // Looks change at 200 and 350, and above 500 nothing changes. The band uses the raw value
    // while the text is rounded, so 349.9 reads 350 but keeps look 1. Halves round to the even
    // number: 2.5 gives 2 and 3.5 gives 4.
    const std::vector<Band> table = {
        {0, "0", 0},     {199.4f, "199", 0},  {200, "200", 1}, {349.9f, "350", 1}, {350, "350", 2},
        {500, "500", 2}, {500.5f, "500", -1}, {2.5f, "2", 0},  {3.5f, "4", 0},     {1e6f, "1000000", -1},
    };
    GameManagerCheff& m = Load();
    int previous = Look();
    for (const Band& b : table) {
        SCOPED_TRACE(b.meter);
        prefs().SetFloat("TeacherHit", b.meter);
        m.UpdateHit();
        EXPECT_EQ(Text(std::string(kHud) + "/HitMeter/Count"), b.shown);
        EXPECT_EQ(Look(), b.look == -1 ? previous : b.look);
        previous = Look();
    }
}

TEST_F(RankTest, TheCutKeepsSeventyPercentAndLeavesTheLookToUpdateHit) {
    GameManagerCheff& m = Load();
    prefs().SetFloat("TeacherHit", 300);
    m.UpdateHit();
    ASSERT_EQ(Look(), 1);
    // The cut works on hitcounter and overwrites the stored total: 100 becomes 70, where 300 would
    // have become 210.
    m.hitcounter = 100;
    m.Precentage_MinusHitcounter();
    EXPECT_FLOAT_EQ(prefs().GetFloat("TeacherHit"), 70);
    EXPECT_EQ(Text(std::string(kHud) + "/HitMeter/Count"), "70");
    EXPECT_TRUE(log_.Contains("HitCounter=70"));
    EXPECT_EQ(Look(), 1);
    m.UpdateHit();
    EXPECT_EQ(Look(), 0);
    RunFor(1.05);
    EXPECT_FLOAT_EQ(Fill(std::string(kHud) + "/HitMeter/Bar/Fill"), 70.0f / 500.0f);
}

TEST_F(RankTest, AMeterWithoutFullScaleOrLooksShowsEmptyAndSaysSo) {
    GameManagerCheff& m = Load();
    prefs().SetFloat("TeacherHit", 120);
    for (float scale : {0.0f, -5.0f}) {
        m.totalHit = scale;
        m.UpdateHit();
        RunFor(1.05);
        EXPECT_FLOAT_EQ(Fill(std::string(kHud) + "/HitMeter/Bar/Fill"), 0);
    }
    EXPECT_EQ(log_.Count("GameManagerCheff: totalHit is 0; the hit bar shows empty"), 1);

    // A total of 400 calls for the third look, which no longer exists, so look 0 from the total of
    // 120 stays.
    m.TeacherModes.resize(2);
    prefs().SetFloat("TeacherHit", 400);
    m.UpdateHit();
    EXPECT_EQ(Look(), 0);
    EXPECT_TRUE(log_.Contains("TeacherModes holds 2 looks, three needed"));
}

}  // namespace
}  // namespace ChefMouse::testing
