// The outdoor street: traffic pairs `time` apart from the start, lanes of different lengths, the row of
// cats 2 s apart; and the decorative cats' poses.
#include "game/cat/TrafficManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cat/CatAnim.h"
#include "tests/game/cat/CatExtrasFixture.h"

namespace GrannyCat::testing {
namespace {

// Tests the street's timers by building lanes of hidden objects and noting when each one becomes
// active. Street fills the lists before the first frame, since the traffic starts with it;
// EnableCats is called by hand. Appearances steps the clock and records first showings, while
// ShownCount looks only at the end state. The last test leaves the street aside and checks that a
// decorative cat takes its pose each time it is enabled.
class TrafficManagerTest : public CatExtrasTest {
protected:
    TrafficManager* Street(int lane1, int lane2, int cats, float time) {
        engine::GameObject* street = world().CreateObject("Street");
        traffic_ = street->AddComponent<TrafficManager>();
        traffic_->time = time;
        // Entries start hidden, so one that is active later was shown by the manager. A length of
        // 0 leaves the list empty.
        auto fill = [&](std::vector<engine::Ref<engine::GameObject>>& list, const std::string& prefix,
                        int n) {
            for (int i = 0; i < n; ++i)
                list.push_back(engine::Ref<engine::GameObject>(
                    Hidden(prefix + std::to_string(i), &street->transform())));
        };
        fill(traffic_->TrafficLine1, "A", lane1);
        fill(traffic_->TrafficLine2, "B", lane2);
        fill(traffic_->Cat, "Cat", cats);
        return traffic_;
    }
    static int ShownCount(const std::vector<engine::Ref<engine::GameObject>>& list) {
        int n = 0;
        for (const auto& o : list) n += o->activeSelf();
        return n;
    }
    // Game time at which each entry of `list` first showed, from `from`; -1 for never.
    std::vector<double> Appearances(const std::vector<engine::Ref<engine::GameObject>>& list, double from,
                                    double seconds) {
        std::vector<double> at(list.size(), -1);
        auto note = [&] {
            for (size_t i = 0; i < list.size(); ++i)
                if (at[i] < 0 && list[i]->activeSelf()) at[i] = Now() - from;
        };
        // Looks once before any frame passes, so an entry already showing at the call is noted
        // too; the first traffic pair gets 0 this way.
        note();
        while (Now() < from + seconds) {
            Step();
            note();
        }
        return at;
    }

    TrafficManager* traffic_ = nullptr;
};

TEST_F(TrafficManagerTest, FivePairsThreeSecondsApartAppearAtZeroThreeSixNineAndTwelve) {
    Street(5, 5, 0, 3);
    Step();  // the street starts with the scene's first frame
    const double started = Now();
    std::vector<double> lane1 = Appearances(traffic_->TrafficLine1, started, 15);
    const std::vector<double> expected{0, 3, 6, 9, 12};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(lane1[i], expected[i], kFrame) << "pair " << i;
        EXPECT_TRUE(traffic_->TrafficLine2[i]->activeSelf()) << "its partner in lane 2";
    }
    EXPECT_EQ(traffic_->count, 5);
    EXPECT_FALSE(traffic_->IsInvoking("EnableTraffic")) << "the street is full";
}

TEST_F(TrafficManagerTest, LanesOfDifferentLengthsStopAtTheShorter) {
    Street(5, 3, 0, 1);
    Step();
    // At one pair a second, all five pairs would be out long before this ends, so staying at three
    // means the traffic stopped.
    Run(10);
    EXPECT_EQ(ShownCount(traffic_->TrafficLine1), 3);
    EXPECT_EQ(ShownCount(traffic_->TrafficLine2), 3);
    EXPECT_EQ(traffic_->count, 3);
    EXPECT_EQ(LogCount("the traffic stops at the shorter"), 1);
}

TEST_F(TrafficManagerTest, EmptyLanesShowNothing) {
    Street(0, 0, 0, 1);
    Step();
    Run(2);
    EXPECT_EQ(traffic_->count, 0);
    EXPECT_EQ(LogCount("no traffic pair 0"), 1);
}

TEST_F(TrafficManagerTest, TheRowOfCatsArrivesTwoSecondsApartAndOnlyOnce) {
    Street(1, 1, 3, 1);
    Step();
    traffic_->EnableCats();
    const double started = Now();
    EXPECT_EQ(ShownCount(traffic_->Cat), 1);
    Run(0.5f);
    traffic_->EnableCats();  // a second start during the row carries on from there, one row
    // Times count from the first call although 0.5 s has gone by, so the first cat also reads 0.5
    // here and is not checked.
    std::vector<double> cats = Appearances(traffic_->Cat, started, 6);
    // The second call shows the next cat at once and restarts the 2 s wait: 0.5, then 0.5 + 2 =
    // 2.5. A second timer running alongside would have brought the last cat at 2.0.
    EXPECT_NEAR(cats[1], 0.5, kFrame + 1e-6);
    EXPECT_NEAR(cats[2], 2.5, kFrame + 1e-6);
    EXPECT_EQ(traffic_->catCount, 3);

    traffic_->EnableCats();  // after the row is complete: nothing
    Run(3);
    EXPECT_EQ(traffic_->catCount, 3);
    EXPECT_FALSE(traffic_->IsInvoking("EnableCats"));
}

TEST_F(TrafficManagerTest, ADecorativeCatPlaysItsPoseWheneverItIsShown) {
    engine::GameObject* cat = Hidden("DecorCat");
    auto* anim = cat->AddComponent<engine::Animator>();
    auto controller = engine::AnimatorController::Parse(
        R"({"name": "decor", "layers": [{"name": "Base", "states": [
              {"name": "Cat_Idle", "loop": true}, {"name": "Cat_Sit", "loop": true}]}]})",
        "decor.anim.json");
    ASSERT_EQ(controller.message, "");
    anim->SetController(controller.value);
    auto* pose = cat->AddComponent<CatAnim>();
    // The state played is "Cat_" followed by this value.
    pose->state = "Sit";
    StartInQuest(1);
    cat->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Cat_Sit"));
    // Moves the cat out of its pose first, so finding Cat_Sit again proves that showing it set the
    // pose.
    anim->Play("Cat_Idle");
    cat->SetActive(false);
    cat->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Cat_Sit")) << "shown again, posed again";
}

}  // namespace
}  // namespace GrannyCat::testing
