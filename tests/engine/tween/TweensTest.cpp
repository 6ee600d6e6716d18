/*
 * Drives tweens by stepping a world in frames of 1/60 s and checks the target's value, the
 * handle's state and the number of completion callbacks. Creating a tween changes nothing on the
 * target; the world's later steps read the start value, move the target and call back at the end.
 * Handles stay readable after a tween has ended, until its record is reused. Beyond plain motion,
 * the tests pin down what happens when targets or owners are destroyed, time is paused, input is
 * bad, or callbacks start and kill tweens.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The world is declared first because the object, its transform and the bar are all created from
// it, in this order. The bar's fill starts at 1, which the tests that never set it rely on.
struct TweenFixture : ::testing::Test {
    World world;
    GameObject* object = world.CreateObject("Item");
    Transform& t = object->transform();
    Image* bar = world.CreateObject("Bar")->AddComponent<Image>();
    int callbacks = 0;
    // Gives a completion callback that adds to the shared counter, so a test with several tweens
    // counts them together.
    std::function<void()> Count() {
        return [this] { ++callbacks; };
    }
};

TEST_F(TweenFixture, FillReachesItsEndAtTheDurationAndCallsBackOnce) {
    bar->SetFillAmount(0);
    Tween tween = Tweens::FillAmount(world, bar, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
    EXPECT_EQ(tween.State(), TweenState::Waiting);
    world.StepFrames(30, kDt);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    EXPECT_EQ(tween.State(), TweenState::Running);
    // 59 of the 60 frames have run, so the end value and the callback must both still be
    // outstanding.
    world.StepFrames(29, kDt);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    EXPECT_EQ(callbacks, 0);
    world.Step(kDt);  // the 60th frame of 1/60 s
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    world.StepFrames(30, kDt);
    EXPECT_EQ(callbacks, 1) << "a completed tween never calls back again";
}

// The delay takes 30 frames and the motion 60. The start is 0.6 when the delay ends, so halfway
// gives 0.6 + 0.4 / 2 = 0.8.
TEST_F(TweenFixture, DelayHoldsTheTargetAndTheStartValueIsReadWhenItEnds) {
    bar->SetFillAmount(0);
    Tweens::FillAmount(world, bar, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(Count());
    world.StepFrames(15, kDt);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    bar->SetFillAmount(0.6f);  // changed during the delay: the tween runs from here
    world.StepFrames(15, kDt);
    EXPECT_NEAR(bar->fillAmount(), 0.6f, 1e-4f);
    world.StepFrames(30, kDt);
    EXPECT_NEAR(bar->fillAmount(), 0.8f, 1e-3f);
    world.StepFrames(30, kDt);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenFixture, FillStaysInsideZeroToOneEvenWithAnOvershootingEase) {
    bar->SetFillAmount(0.5f);
    // Both the end value of 1.5 and the ease go past 1, so the limit must hold on the way as well
    // as at the end. The loop runs 10 frames beyond the duration.
    Tweens::FillAmount(world, bar, 1.5f, 1.0f).SetEase(Ease::OutBack);
    for (int i = 0; i < 70; ++i) {
        world.Step(kDt);
        ASSERT_LE(bar->fillAmount(), 1.0f);
        ASSERT_GE(bar->fillAmount(), 0.0f);
    }
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(TweenFixture, DestroyedTargetKillsItsTweensWithoutCallbacks) {
    GameObject* other = world.CreateObject("Other");
    Tween move = Tweens::LocalMove(world, other->transform(), glm::vec3(5, 0, 0), 1.0f).OnComplete(Count());
    // Zero length, so it completes in the first of the ten frames, before its target is destroyed.
    // It therefore gives the single callback expected below and stays Completed.
    Tween scale = Tweens::LocalScale(world, other->transform(), 2.0f, 0.0f).OnComplete(Count());
    Tween fill = Tweens::FillAmount(world, bar, 0.0f, 1.0f).OnComplete(Count());
    world.StepFrames(10, kDt);
    world.DestroyImmediate(other);
    EXPECT_EQ(move.State(), TweenState::Killed) << "reads as killed at once";
    move.Kill(true);     // completing a tween whose target is gone does nothing
    world.Destroy(bar);  // the component only, at the end of this frame
    world.StepFrames(120, kDt);
    EXPECT_EQ(callbacks, 1) << "only the zero-length scale completed, before its object went";
    EXPECT_EQ(move.State(), TweenState::Killed);
    EXPECT_EQ(fill.State(), TweenState::Killed);
    EXPECT_EQ(scale.State(), TweenState::Completed);
    // Killed tweens must also leave the system, not just read as killed through their handles.
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenFixture, TimeScaleZeroPausesEveryTweenIncludingZeroLengthOnes) {
    Tween move =
        Tweens::LocalMove(world, t, glm::vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete(Count());
    world.StepFrames(30, kDt);
    const glm::vec3 halfway = t.localPosition();
    EXPECT_NEAR(halfway.x, 5.0f, 1e-3f);
    world.time().timeScale = 0;
    // Has nothing left to wait for, yet it must not finish while time stands still: the fill stays
    // at 1 and no callback comes.
    Tween instant = Tweens::FillAmount(world, bar, 0.0f, 0.0f).OnComplete(Count());
    world.StepFrames(120, kDt);
    EXPECT_EQ(t.localPosition(), halfway);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(instant.IsActive());
    world.time().timeScale = 1;
    // The move had half its second left, so these 30 frames finish it, and the zero-length tween
    // completes as well. That makes two callbacks.
    world.StepFrames(30, kDt);
    EXPECT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenFixture, TimeScaleStretchesTweens) {
    world.time().timeScale = 0.5f;
    Tweens::LocalMove(world, t, glm::vec3(1, 0, 0), 1.0f).OnComplete(Count());
    // At half speed each frame advances 1/120 s, so one second takes 120 frames and the 119th must
    // not complete it.
    world.StepFrames(119, kDt);
    EXPECT_EQ(callbacks, 0);
    world.Step(kDt);
    EXPECT_EQ(callbacks, 1);
}

// Records the frame a zero-length tween it starts in Update completes, and when a timer of the same
// length fires, so the two clocks can be compared.
class Starter : public Component {
public:
    static constexpr std::string_view kTypeName = "TweenStarter";
    float length = 0;
    bool started = false;
    // Holds -1 until the callback has run, since frame counts are not negative.
    int64_t tweenDone = -1;
    int64_t timerDone = -1;
    void Update() override {
        // Starts the pair once only; later updates would otherwise begin new tweens and overwrite
        // the recorded frames.
        if (started) return;
        started = true;
        Tweens::LocalMove(world(), transform(), glm::vec3(1), length).OnComplete([this] {
            tweenDone = world().time().frameCount;
        });
        Invoke("TimerDone", length);
    }
    void TimerDone() { timerDone = world().time().frameCount; }
    // Registers the method under the same name that Invoke is given, so the timer can find it.
    static void Reflect(TypeBuilder<Starter>& t) { t.Op("TimerDone", &Starter::TimerDone); }
};

TEST_F(TweenFixture, TweensStartedInUpdateKeepTimeWithNamedTimers) {
    struct Case {
        float length;
        // Lengths are counted from frame 1: one second is 60 frames and ends in frame 61, and 0.25
        // s is 15 frames and ends in frame 16. Zero length ends in frame 2, because a tween never
        // finishes in the frame whose Update started it.
        int64_t expectedFrame;  // started in frame 1
    };
    for (Case c : {Case{0.0f, 2}, Case{1.0f, 61}, Case{0.25f, 16}}) {
        SCOPED_TRACE(c.length);
        // A new world for each case makes its first step frame 1, whatever ran before.
        World w;
        Starter* s = w.CreateObject("S")->AddComponent<Starter>();
        s->length = c.length;
        w.Step(kDt);
        EXPECT_EQ(s->tweenDone, -1) << "never completes in the frame it was started in";
        w.StepFrames(80, kDt);
        EXPECT_EQ(s->tweenDone, c.expectedFrame);
        EXPECT_EQ(s->timerDone, s->tweenDone)
            << "a tween and a timer of the same length end in the same frame";
    }
}

// Even a zero-length tween leaves its target alone at creation. Started outside a frame, it has no
// current frame to sit out, so the very next step completes it.
TEST_F(TweenFixture, ZeroDurationStartedBetweenFramesCompletesOnTheNextUpdate) {
    Tween tween = Tweens::LocalMove(world, t, glm::vec3(3, 0, 0), 0.0f).OnComplete(Count());
    EXPECT_EQ(t.localPosition().x, 0.0f);
    world.Step(kDt);
    EXPECT_EQ(t.localPosition().x, 3.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenFixture, SingleAxisMovesLeaveTheOtherAxesToOtherMotion) {
    t.SetLocalPosition(glm::vec3(1, 2, 3));
    Tweens::LocalMoveY(world, t, 10.0f, 0.5f);
    Tweens::LocalScaleZ(world, t, 6.0f, 0.15f);
    // x is moved by hand before each step while the tween drives y. Writing back a whole stored
    // position would undo those moves, so x is compared exactly on every frame.
    for (int i = 1; i <= 40; ++i) {
        glm::vec3 p = t.localPosition();
        t.SetLocalPosition(glm::vec3(p.x + 1, p.y, p.z));  // someone else moves x meanwhile
        world.Step(kDt);
        ASSERT_EQ(t.localPosition().x, 1.0f + float(i));
        ASSERT_EQ(t.localPosition().z, 3.0f);
    }
    EXPECT_EQ(t.localPosition().y, 10.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1, 1, 6));
}

TEST_F(TweenFixture, WorldMoveUnderARotatedParentEndsAtTheWorldPoint) {
    GameObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition(glm::vec3(5, 0, 0));
    // With the parent turned and shifted, local and world positions differ, so writing the end
    // point as a local position would miss it.
    parent->transform().SetEulerAngles(glm::vec3(0, 90, 0));
    t.SetParent(&parent->transform());
    Tweens::Move(world, t, glm::vec3(0, 1, 2), 0.2f);
    Tweens::MoveX(world, world.CreateObject("B")->transform(), -4.0f, 0.2f);
    world.Advance(0.3f, kDt);
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(0, 1, 2)), 0.0f, 1e-4f);
    // The object started at the origin, so y and z still at 0 show that only x was moved.
    EXPECT_EQ(world.Find("B")->transform().position(), glm::vec3(-4, 0, 0));
}

TEST_F(TweenFixture, LocalRotateTakesTheShortestArcToItsEnd) {
    Tween rotate = Tweens::LocalRotate(world, t, glm::vec3(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    world.StepFrames(30, kDt);
    EXPECT_NEAR(t.localEulerAngles().y, 45.0f, 0.05f);
    world.StepFrames(30, kDt);
    EXPECT_TRUE(rotate.IsComplete());
    float dot = std::abs(glm::dot(t.localRotation(), Transform::Euler(glm::vec3(0, 90, 0))));
    EXPECT_NEAR(dot, 1.0f, 1e-6f);
    // From 350 to 10 degrees goes through 0, not back round through 180.
    t.SetLocalEulerAngles(glm::vec3(0, 350, 0));
    Tweens::LocalRotate(world, t, glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)), 1.0f)
        .SetEase(Ease::Linear);
    world.StepFrames(30, kDt);
    float y = t.localEulerAngles().y;
    // Halfway along the 20 degree arc from 350 to 10 lies 0, which rounding may report as just
    // above 0 or just below 360. The long way round would give about 180.
    EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;
}

TEST_F(TweenFixture, AnchorPosAndFadeReachTheirEnds) {
    GameObject* panel = world.CreateObject("Panel");
    RectTransform* rect = panel->AddComponent<RectTransform>();
    Text* text = panel->AddComponent<Text>();
    Tweens::AnchorPos(world, rect, glm::vec2(100, -50), 0.5f);
    Tweens::Fade(world, text, 0.0f, 0.5f);
    Tweens::Fade(world, bar, 0.25f, 0.5f);
    // Runs exactly the duration, 30 frames, and the ends are compared without tolerance: the final
    // frame must land on the end value itself.
    world.Advance(0.5f, kDt);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, -50));
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(bar->color.a, 0.25f);
}

// Plain Kill leaves the target where it is and makes no callback. Kill(true) sets the end value
// and calls back inside the call, even if the delay has not run out.
TEST_F(TweenFixture, KillStopsInPlaceAndKillWithCompleteJumpsToTheEnd) {
    LogCapture log;
    Tween a = Tweens::LocalMove(world, t, glm::vec3(10, 0, 0), 1.0f).OnComplete(Count());
    world.StepFrames(30, kDt);
    float x = t.localPosition().x;
    a.Kill();
    world.StepFrames(60, kDt);
    EXPECT_EQ(t.localPosition().x, x);
    EXPECT_EQ(a.State(), TweenState::Killed);
    EXPECT_EQ(callbacks, 0);

    Tween b = Tweens::FillAmount(world, bar, 0.0f, 1.0f).SetDelay(5).OnComplete(Count());
    b.Kill(true);  // still in its delay
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(b.IsComplete());
    // The tween has already completed, so completing it again must not call back a second time.
    b.Kill(true);
    // Setters on an ended tween log and do nothing, so the new callback is never attached and the
    // count stays at 1.
    b.SetDelay(1).OnComplete(Count());  // ignored: it has ended
    world.StepFrames(10, kDt);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(log.Contains("Tween::OnComplete: the tween has already ended"));
}

TEST_F(TweenFixture, KillAllTakesOnlyTheGivenTargetsTweens) {
    GameObject* other = world.CreateObject("Other");
    Image* icon = object->AddComponent<Image>();
    Tween move = Tweens::LocalMove(world, t, glm::vec3(1), 1.0f);
    Tween scale = Tweens::LocalScale(world, t, 2.0f, 1.0f);
    Tween fade = Tweens::Fade(world, icon, 0.0f, 1.0f);
    Tween otherMove = Tweens::LocalMove(world, other->transform(), glm::vec3(1), 1.0f);
    // Matches by exact target: the move and the scale belong to the transform. The fade targets
    // the Image on the same object and goes on.
    EXPECT_EQ(Tweens::KillAll(world, t), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(otherMove.IsActive());
    Tween again = Tweens::LocalMove(world, t, glm::vec3(1), 1.0f);
    // The two are the new move on the transform and the fade on the Image. The other object's move
    // is untouched in both calls.
    EXPECT_EQ(Tweens::KillAll(world, *object), 2) << "the object form covers its transform and components";
    EXPECT_FALSE(again.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(otherMove.IsActive());
}

// A callback runs while the system is updating its tweens, so starting or killing others from
// there must not disturb that update.
TEST_F(TweenFixture, CallbacksMayChainAndKillTweens) {
    // The mole of the whack-a-mole booth: up, then down from the up callback.
    Tween* downHandle = nullptr;
    // Declared outside the callback so that the handle assigned in there is still valid after it
    // returns.
    Tween down;
    Tweens::LocalMoveY(world, t, 0.05f, 0.3f).OnComplete([&] {
        down = Tweens::LocalMoveY(world, t, 0.0f, 0.3f).OnComplete(Count());
        downHandle = &down;
    });
    Tween unrelated = Tweens::FillAmount(world, bar, 0.0f, 10.0f);
    world.Advance(0.3f, kDt);
    ASSERT_NE(downHandle, nullptr);
    EXPECT_NEAR(t.localPosition().y, 0.05f, 1e-6f);
    world.Advance(0.3f, kDt);
    EXPECT_EQ(t.localPosition().y, 0.0f);
    EXPECT_EQ(callbacks, 1);

    // Kills a different tween that is still running, not the one whose callback this is.
    Tweens::LocalMove(world, t, glm::vec3(1), 0.1f).OnComplete([&] { unrelated.Kill(); });
    world.Advance(0.2f, kDt);
    EXPECT_EQ(unrelated.State(), TweenState::Killed);
}

TEST_F(TweenFixture, KillAllWithCompleteDoesNotChaseTweensItsCallbacksStart) {
    int restarts = 0;
    // Each completion starts a new tween on the same target with this same callback. If KillAll
    // also took tweens added while it runs, it would never finish.
    std::function<void()> restart = [&] {
        ++restarts;
        Tweens::LocalMove(world, t, glm::vec3(float(restarts)), 1.0f).OnComplete(restart);
    };
    Tweens::LocalMove(world, t, glm::vec3(0), 1.0f).OnComplete(restart);
    // Only the tween that existed at the call is completed. The one its callback starts is neither
    // counted nor killed, and remains as the single active tween.
    EXPECT_EQ(Tweens::KillAll(world, t, true), 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(world.GetSystem<TweenSystem>().ActiveCount(), 1);
}

TEST_F(TweenFixture, LinkedOwnerDestroyedKillsTheTween) {
    GameObject* owner = world.CreateObject("Manager");
    // The link ties the tween to an object other than its target. The bar stays alive, so it is
    // the owner's destruction alone that kills the tween, without a callback.
    Tween tween = Tweens::FillAmount(world, bar, 0.0f, 1.0f).SetLink(*owner).OnComplete(Count());
    world.StepFrames(5, kDt);
    world.DestroyImmediate(owner);
    world.StepFrames(90, kDt);
    EXPECT_EQ(tween.State(), TweenState::Killed);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenFixture, MissingTargetIsLoggedAndGivesAnInertHandle) {
    LogCapture log;
    Ref<Image> gone;
    // The chained setters run on a handle with no tween behind it. They must be harmless, and the
    // callback is never called.
    Tween tween = Tweens::FillAmount(world, gone, 1.0f, 1.0f).SetDelay(1).OnComplete(Count());
    EXPECT_EQ(tween.State(), TweenState::None);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("Tweens::FillAmount: no target Image"));
    // The cast gives the null pointer a type, so that the overload taking a Transform pointer is
    // chosen.
    Tweens::LocalMove(world, static_cast<Transform*>(nullptr), glm::vec3(1), 1.0f);
    EXPECT_TRUE(log.Contains("Tweens::LocalMove: no target transform"));
    world.StepFrames(90, kDt);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenFixture, BadDurationsAndDelaysAreLoggedAndTakenAsZero) {
    LogCapture log;
    // Neither a negative duration nor a NaN delay is usable. With both taken as zero, the tween
    // still runs and completes at the next step, target value and callback included.
    Tweens::LocalMove(world, t, glm::vec3(2), -1.0f).SetDelay(std::nanf("")).OnComplete(Count());
    EXPECT_TRUE(log.Contains("duration -1"));
    EXPECT_TRUE(log.Contains("Tween::SetDelay: delay nan"));
    world.Step(kDt);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(t.localPosition(), glm::vec3(2));
}

// Ended records stay readable until a new tween needs one. The first two complete in the same
// step, and the third takes over the first's record, so only that handle turns Expired while the
// second still reads as completed.
TEST_F(TweenFixture, EndedRecordsAreReusedOldestFirstAndOldHandlesExpire) {
    TweenSystem& system = world.GetSystem<TweenSystem>();
    Tween first = Tweens::LocalMove(world, t, glm::vec3(1), 0.0f);
    Tween second = Tweens::LocalMove(world, t, glm::vec3(2), 0.0f);
    world.Step(kDt);
    EXPECT_TRUE(first.IsComplete());
    EXPECT_TRUE(second.IsComplete());
    Tween third = Tweens::LocalMove(world, t, glm::vec3(3), 1.0f);  // takes the oldest record, first's
    EXPECT_EQ(first.State(), TweenState::Expired);
    EXPECT_TRUE(second.IsComplete());
    // The record now belongs to the third tween, so a Kill that went by the record alone would end
    // the wrong one.
    first.Kill(true);  // a stale handle touches nothing
    EXPECT_TRUE(third.IsActive());
    EXPECT_EQ(system.ActiveCount(), 1);
}

}  // namespace
}  // namespace engine
