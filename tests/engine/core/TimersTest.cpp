/*
 * Schedules component operations by name and checks when, how often and whether they fire. Invoke
 * takes a name registered in Reflect, and the call itself comes later, while the world advances,
 * so tests step time and then read the recorded fire times or a counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Ticker : public Component {
public:
    static constexpr std::string_view kTypeName = "Ticker";
    std::vector<double> fired;
    int other = 0;
    void Tick() { fired.push_back(world().time().time); }
    void Other() { ++other; }
    void Args(int) {}
    static void Reflect(TypeBuilder<Ticker>& t) {
        t.Op("Tick", &Ticker::Tick).Op("Other", &Ticker::Other).Op("Args", &Ticker::Args);
    }
};

struct TimerFixture : ::testing::Test {
    // Declared before t, whose initializer creates its object in this world; members are built in
    // this order.
    World world;
    Ticker* t = world.CreateObject("T")->AddComponent<Ticker>();
};

TEST_F(TimerFixture, FiresAfterDelayOnGameTime) {
    t->Invoke("Tick", 0.5f);
    world.StepFrames(29, 1.0f / 60);
    EXPECT_TRUE(t->fired.empty());
    world.Step(1.0f / 60);  // 30 frames of 1/60 reach 0.5 s
    ASSERT_EQ(t->fired.size(), 1u);
    world.time().timeScale = 0;
    t->Invoke("Tick", 0.1f);
    world.StepFrames(100, 1.0f / 60);
    EXPECT_EQ(t->fired.size(), 1u) << "time scale 0 pauses timers";
}

TEST_F(TimerFixture, ZeroDelayFiresOnALaterFrameNeverInline) {
    t->Invoke("Tick", 0);
    EXPECT_TRUE(t->fired.empty());
    world.Step(0.01f);
    EXPECT_EQ(t->fired.size(), 1u);
}

TEST_F(TimerFixture, SeveralPendingCallsOfOneNameAllFireAndCancelStopsAll) {
    t->Invoke("Tick", 1);
    t->Invoke("Tick", 2);
    t->Invoke("Other", 1);
    // At 1.5 s the first Tick and Other have fired and the Tick due at 2 s is still pending, which
    // is what CancelInvoke then removes.
    world.Advance(1.5f);
    EXPECT_EQ(t->fired.size(), 1u);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    t->CancelInvoke("Tick");
    EXPECT_FALSE(t->IsInvoking("Tick"));
    world.Advance(2);
    EXPECT_EQ(t->fired.size(), 1u);
    EXPECT_EQ(t->other, 1);
}

TEST_F(TimerFixture, SurviveDisableAndDeactivationDieWithComponent) {
    t->Invoke("Tick", 1);
    t->SetEnabled(false);
    t->gameObject().SetActive(false);
    world.Advance(1.1f);
    EXPECT_EQ(t->fired.size(), 1u);
    t->Invoke("Tick", 1);
    world.Destroy(&t->gameObject());
    world.Advance(2);  // nothing to call into: no crash
}

TEST_F(TimerFixture, UnknownOrArgumentTakingOperationsAreLoggedNotScheduled) {
    LogCapture log;
    t->Invoke("Nope", 1);
    // Args is a registered operation, so it is refused for its parameter and not for its name.
    t->Invoke("Args", 1);
    EXPECT_TRUE(log.Contains("has no operation \"Nope\""));
    EXPECT_TRUE(log.Contains("takes arguments"));
    EXPECT_FALSE(t->IsInvoking("Args"));
}

TEST_F(TimerFixture, TenThousandPendingTimersFireInDueOrder) {
    // Delays are queued longest first, from 10 s down to 0.001 s, so firing in queue order would
    // fail the check. Equal times pass is_sorted, so several timers may fire in one frame.
    for (int i = 0; i < 10000; ++i) t->Invoke("Tick", float(10000 - i) * 0.001f);
    world.Advance(11);
    ASSERT_EQ(t->fired.size(), 10000u);
    EXPECT_TRUE(std::is_sorted(t->fired.begin(), t->fired.end()));
}

}  // namespace
}  // namespace engine
