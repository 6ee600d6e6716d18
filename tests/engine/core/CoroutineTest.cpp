/*
 * Drives one scripted coroutine through a world whose time moves only when a test steps it, and
 * reads progress from the component's list of steps. The script passes a frame wait, a one-second
 * wait and a wait on a result, so the length of the list tells which wait it is held at. The tests
 * cover normal completion, cancellation and frozen time.
 */
#include <gtest/gtest.h>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class Sequencer : public Component {
public:
    static constexpr std::string_view kTypeName = "Sequencer";
    std::vector<std::string> steps;
    AsyncResult<int> answer;
    Coroutine Run() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("frame");
        co_await WaitSeconds{1.0f};
        steps.push_back("second");
        int v = co_await answer;
        steps.push_back("answer " + std::to_string(v));
    }
};

TEST(Coroutines, RunsToFirstAwaitAtOnceThenResumesFramesSecondsAndResults) {
    World world;
    Sequencer* s = world.CreateObject("S")->AddComponent<Sequencer>();
    s->StartCoroutine(s->Run());
    EXPECT_EQ(s->steps, std::vector<std::string>{"begin"});
    world.Step(0.1f);
    EXPECT_EQ(s->steps.size(), 2u);
    world.Advance(0.85f, 0.1f);
    EXPECT_EQ(s->steps.size(), 2u);
    world.Advance(0.1f, 0.1f);
    EXPECT_EQ(s->steps.size(), 3u);
    // Frames alone do not end the wait on an unset result; the last entry is checked once Set has
    // supplied 42 and another frame has run.
    world.StepFrames(3);
    EXPECT_EQ(s->steps.size(), 3u);
    s->answer.Set(42);
    world.Step(0.1f);
    EXPECT_EQ(s->steps.back(), "answer 42");
    EXPECT_EQ(world.coroutines().RunningCount(), 0u);
}

TEST(Coroutines, StopWhenObjectDeactivatedOrComponentDestroyed) {
    World world;
    Sequencer* s = world.CreateObject("S")->AddComponent<Sequencer>();
    s->StartCoroutine(s->Run());
    s->gameObject().SetActive(false);
    s->gameObject().SetActive(true);
    world.Advance(3, 0.1f);
    EXPECT_EQ(s->steps.size(), 1u) << "deactivation stopped it for good";

    CoroutineHandle h = s->StartCoroutine(s->Run());
    EXPECT_TRUE(h);
    // Destroying the object outside a frame frees the component at once, so s must not be read
    // afterwards and only the scheduler's count is checked.
    world.Destroy(&s->gameObject());
    world.Advance(2, 0.1f);
    EXPECT_EQ(world.coroutines().RunningCount(), 0u);
}

TEST(Coroutines, PausedByTimeScaleZero) {
    World world;
    Sequencer* s = world.CreateObject("S")->AddComponent<Sequencer>();
    s->StartCoroutine(s->Run());
    world.Step(0.1f);
    world.time().timeScale = 0;
    world.Advance(5, 0.1f);
    EXPECT_EQ(s->steps.size(), 2u);
}

}  // namespace
}  // namespace engine
