// The granny of a cat scene, in a small scene built in code: a 40 m walkable floor, the manager with
// its controls, footsteps and video pick-ups, the granny's voice, a tutorial message panel, a cat
// stand-in and the granny with her agent, animator, weapons and effects.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/Tutorial.h"
#include "game/shell/GrannyHitRandomSound.h"

namespace GrannyCat {
namespace {

// Every wait in these tests is counted in steps of this length, so 60 frames are one second.
// Checks such as 59 frames and then one more rely on it; a different step would move every delay
// they pin down.
constexpr float kFrame = 1.0f / 60.0f;

// The parameter names have to match the ones the tests read: MoveSpeed as a float, the other two
// as triggers. There are no transitions here, so the tests look at parameter values and at the
// recorded triggers, not at which state is playing.
constexpr const char* kGrannyController = R"({
  "name": "granny",
  "parameters": [
    {"name": "MoveSpeed", "type": "float", "default": 0},
    {"name": "AngryPointingGesture", "type": "trigger"},
    {"name": "Attack", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Walk", "length": 1, "loop": true},
      {"name": "HitPunch", "length": 1},
      {"name": "ElectricShok", "length": 1},
      {"name": "BeesAttack", "length": 1},
      {"name": "FireAttack", "length": 1}
    ]}
  ]
})";

// 22050 samples at 22050 Hz in one channel make a clip of exactly one second. Tests that look at a
// source halfway through a clip depend on that length.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, 22050, 1, std::vector<int16_t>(22050, 1000));
}

// The index is part of the name, so a test can tell which entry of the list was played: entry 2 is
// "cry2".
std::vector<std::shared_ptr<engine::AudioClip>> Clips(int count) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < count; ++i) clips.push_back(Clip("cry" + std::to_string(i)));
    return clips;
}

// With playOnAwake off before the first step, a source that is playing later shows that the code
// under test started it.
engine::AudioSource* SilentSource(engine::GameObject& object) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

// Each test drives the granny through her public methods, steps the world by a counted number of
// frames and reads the results from the agent, animator, manager and effects. The scene objects
// belong to world_, so the raw pointers below hold until the next Build or until a test destroys
// the object. A loop that calls Build must not carry over pointers it copied before.
class GrannyTest : public ::testing::Test {
protected:
    static inline const glm::vec3 kGrannyStart{-12, 0, -12};
    static inline const glm::vec3 kCatStart{12, 0, 12};

    void SetUp() override {
        game::RegisterGameComponents();
        Build();
    }

    // A fresh world and scene; tables of cases call it once per case.
    void Build() {
        // The assignment further down would construct the new world before it freed the old one.
        // Resetting first keeps two scenes, with two grannies and two managers, from existing at
        // the same time.
        world_.reset();
        engine::WorldOptions options;
        // A fixed seed makes the wander points repeat from run to run, so the checks on them
        // cannot pass one day and fail the next.
        options.seed = 11;
        world_ = std::make_unique<engine::World>(std::move(options));
        engine::World& w = *world_;

        // The floor is centred on the origin and reaches from -20 to 20 on x and z. The two start
        // points lie on it about 33.9 m apart (24 m on each axis), far enough that a chase does
        // not end in a catch unless a test moves someone.
        w.CreateObject("Floor")->AddComponent<engine::NavMeshSurface>()->size = {40, 0, 40};

        engine::GameObject* managerObject = w.CreateObject("GameManager");
        manager = managerObject->AddComponent<GameManagerCat>();
        manager->isgamePlay = true;
        controls = w.CreateObject("PlayerControlls");
        videoPickups = w.CreateObject("EnvVideoPickups");
        failPanel = w.CreateObject("FailPanel");
        // Hidden from the start, so finding it active after a catch shows that the fail flow ran.
        failPanel->SetActive(false);
        manager->PlayerControlls = controls;
        manager->EnvVideoPickups = videoPickups;
        manager->FailPanel = failPanel;
        footsteps = SilentSource(*w.CreateObject("Footsteps"));
        footsteps->clip = Clip("steps");
        footsteps->loop = true;
        manager->FootStepsAudioSource = footsteps;
        manager->BtnAudioSource = SilentSource(*w.CreateObject("Buttons"));
        manager->CatDie = Clip("catdie");

        engine::GameObject* voiceObject = w.CreateObject("Voice");
        voiceSource = SilentSource(*voiceObject);
        voice = voiceObject->AddComponent<game::GrannyHitRandomSound>();
        voice->audioClips = Clips(3);

        engine::GameObject* tutorialObject = w.CreateObject("Tutorial");
        tutorial = tutorialObject->AddComponent<Tutorial>();
        tutorial->TutorialPanel = w.CreateObject("MessagePanel");
        tutorial->TutorialPanel->SetActive(false);
        tutorial->TutorialTxt = tutorial->TutorialPanel->AddComponent<engine::Text>();

        catObject = w.CreateObject("Cat");
        catObject->transform().SetPosition(kCatStart);
        // Only a stand-in for the chase target: its aim and buttons stay off.
        catObject->AddComponent<PlayerDetectionCat>()->SetEnabled(false);

        grannyObject = w.CreateObject("Granny");
        grannyObject->SetTag("Granny");
        grannyObject->transform().SetPosition(kGrannyStart);
        agent = grannyObject->AddComponent<engine::NavMeshAgent>();
        animator = grannyObject->AddComponent<engine::Animator>();
        auto controller = engine::AnimatorController::Parse(kGrannyController, "granny.anim.json");
        // A mistake in the JSON above is reported here with the parser's own message, before it
        // turns up as odd parameter values in the tests.
        EXPECT_EQ(controller.message, "");
        animator->SetController(controller.value);
        granny = grannyObject->AddComponent<Granny>();
        granny->animator = animator;
        granny->runawayDistance = 8;
        granny->lookingSpeed = 5;
        // The bats start hidden, so ShownBats gives 0 before a chase, and 1 afterwards means that
        // a single one of the three was brought out.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* bat = w.CreateObject("Bat" + std::to_string(i), &grannyObject->transform());
            bat->SetActive(false);
            granny->bats.push_back(bat);
        }
        granny->HitParticles = Hidden("HitParticles");
        granny->SpecialHit = Hidden("SpecialHit");
        granny->chasingSound = Hidden("ChasingSound");

        w.Step(kFrame);  // every Start
    }

    // Makes a child of the granny, so grannyObject has to exist before the call. The tests read
    // activeSelf, the object's own flag, which is why it is cleared here.
    engine::GameObject* Hidden(const std::string& name) {
        engine::GameObject* o = world_->CreateObject(name, &grannyObject->transform());
        o->SetActive(false);
        return o;
    }

    engine::World& world() { return *world_; }
    void Frames(int n) { world_->StepFrames(n, kFrame); }
    // Adding 0.5 rounds to the nearest frame. A product like 19.9 * 60 may come out just under
    // 1194 in float, and plain truncation would then lose a frame. Seconds(1.5f) gives 90 frames.
    void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    int ShownBats() const {
        int n = 0;
        for (const auto& bat : granny->bats) n += bat->activeSelf() ? 1 : 0;
        return n;
    }
    // Counts how often the trigger has been set on this animator in total, not since the last
    // look. A new Build brings a new animator and so starts again from zero.
    int Triggered(std::string_view trigger) const {
        return animator->CountTimeline(engine::AnimTimelineKind::TriggerSet, trigger);
    }
    // True while a delayed StartFollow is still waiting to run; it turns false once the chase has
    // begun.
    bool Scheduled() const { return granny->IsInvoking("StartFollow"); }

    // Chasing, with the agent off so the test places her and the cat exactly.
    void ChaseStandingStill() {
        granny->GrannyMoveStart();
        granny->StartFollow();
        agent->SetEnabled(false);
    }
    void Place(const glm::vec3& grannyAt, const glm::vec3& catAt) {
        grannyObject->transform().SetPosition(grannyAt);
        catObject->transform().SetPosition(catAt);
    }

    // Lives as long as the test, not the world, so log counts add up across several calls of
    // Build.
    engine::LogCapture log;
    std::unique_ptr<engine::World> world_;
    GameManagerCat* manager = nullptr;
    engine::GameObject* controls = nullptr;
    engine::GameObject* videoPickups = nullptr;
    engine::GameObject* failPanel = nullptr;
    engine::AudioSource* footsteps = nullptr;
    engine::AudioSource* voiceSource = nullptr;
    game::GrannyHitRandomSound* voice = nullptr;
    Tutorial* tutorial = nullptr;
    engine::GameObject* catObject = nullptr;
    engine::GameObject* grannyObject = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    Granny* granny = nullptr;
};

// Before GrannyMoveStart she already has her walking speed but no path, and her timer stands at
// zero. The call itself sets path, animation speed and footsteps, which is why they are checked
// without a step in between.
TEST_F(GrannyTest, StandsStillUntilSomethingStartsHer) {
    EXPECT_EQ(Granny::instance.Get(), granny);
    EXPECT_EQ(granny->player.Get(), catObject->GetComponent<PlayerDetectionCat>());
    EXPECT_EQ(granny->gameManager.Get(), manager);
    EXPECT_FLOAT_EQ(agent->speed, 0.35f);
    const glm::vec3 start = grannyObject->transform().position();
    Seconds(5);
    EXPECT_FALSE(granny->StartMove);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(glm::distance(grannyObject->transform().position(), start), 1e-4f);
    EXPECT_FLOAT_EQ(granny->time, 0.0f);

    granny->GrannyMoveStart();
    EXPECT_TRUE(granny->StartMove);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(glm::distance(agent->destination(), granny->runawayDestination), 0.05f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.25f);
    EXPECT_TRUE(footsteps->isPlaying());
    Seconds(2);
    // At 0.35 m/s she can cover 0.7 m in two seconds; asking for 0.3 m leaves room for speeding
    // up.
    EXPECT_GT(glm::distance(grannyObject->transform().position(), start), 0.3f);
}

TEST_F(GrannyTest, WandersBetweenSampledPointsAndPicksANewOneOnArrivalOrAfter35Seconds) {
    granny->GrannyMoveStart();
    // The list starts with the point chosen by GrannyMoveStart, so points.back() is valid from the
    // first frame of the loop.
    std::vector<glm::vec3> points{granny->runawayDestination};
    glm::vec3 before = grannyObject->transform().position();
    double pickedAt = world().time().time;
    // 150 s is long enough even if she reached no point at all: the 35 s limit alone would give
    // four new picks, five points with the first, against the four required below.
    for (int frame = 0; frame < 60 * 150; ++frame) {
        world().Step(kFrame);
        const glm::vec3 now = granny->runawayDestination;
        if (now != points.back()) {
            SCOPED_TRACE("point " + std::to_string(points.size()));
            // She stood within 2 m of the old point when this frame began, or 35 s had passed.
            const bool arrived = glm::distance(before, points.back()) < 2.0f;
            // The 0.05 s of slack is three frames, since the limit is met by adding up frame times
            // and may fall slightly to either side of 35 s.
            const bool timedOut = world().time().time - pickedAt >= 35.0 - 0.05;
            EXPECT_TRUE(arrived || timedOut);
            EXPECT_FLOAT_EQ(granny->time, 0.0f);
            points.push_back(now);
            pickedAt = world().time().time;
        }
        // Saved after the comparison, so on the next pass it still holds where she stood before
        // that step. Her position after the step already includes that frame's walking and may be
        // measured towards the new point.
        before = grannyObject->transform().position();
    }
    ASSERT_GE(points.size(), 4u);
    for (const glm::vec3& p : points) {
        engine::NavMeshHit hit;
        // A search radius of 5 cm is tight enough to show that the point itself is on the mesh,
        // not just near it.
        EXPECT_TRUE(engine::NavSystem::Of(world()).SamplePosition(p, 0.05f, hit));
        EXPECT_LE(std::abs(p.x), 20.0f);
        EXPECT_LE(std::abs(p.z), 20.0f);
    }
    EXPECT_FLOAT_EQ(agent->speed, 0.35f);
    EXPECT_FALSE(granny->FollowPlayer);
}

TEST_F(GrannyTest, AWanderPointTheMeshCannotSupplyKeepsThePreviousDestination) {
    granny->GrannyMoveStart();
    const glm::vec3 previous = granny->runawayDestination;
    // With the agent on, it could pull her back to the mesh. Switched off, she stays at (500,
    // 500), hundreds of metres from the nearest walkable ground, and sampling around her finds
    // nothing.
    agent->SetEnabled(false);
    grannyObject->transform().SetPosition({500, 0, 500});
    granny->MovingtheObjectRandomly();
    granny->MovingtheObjectRandomly();
    // Exact equality is right here: a failed search must leave the old value untouched. Both calls
    // fail, yet the message is written once.
    EXPECT_EQ(granny->runawayDestination, previous);
    EXPECT_EQ(log.Count("no walkable point"), 1);
}

// Counted from the hit, the chase begins at frame 60 and the hit effect is gone at frame 90. The
// countdown starts at once with the hit, so the stun already uses up its first second.
TEST_F(GrannyTest, AHitShowsTheEffectStartsTheCountdownAndTheChaseOneSecondLater) {
    granny->GrannyMoveStart();
    Seconds(1);
    granny->GrannyFollow(false);
    EXPECT_TRUE(granny->HitParticles->activeSelf());
    EXPECT_FALSE(granny->SpecialHit->activeSelf());
    EXPECT_EQ(Triggered("AngryPointingGesture"), 1);
    EXPECT_TRUE(voiceSource->isPlaying());
    EXPECT_TRUE(manager->survival);
    EXPECT_FLOAT_EQ(manager->SurvivalTime, 20.0f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_TRUE(Scheduled());

    // One frame short of the second she must still be standing; the next single frame has to start
    // the chase. Together the two checks fix the delay to the frame.
    Frames(59);
    EXPECT_FALSE(granny->FollowPlayer);
    EXPECT_EQ(ShownBats(), 0);
    Frames(1);
    EXPECT_TRUE(granny->FollowPlayer);
    EXPECT_FALSE(agent->isStopped);
    EXPECT_FLOAT_EQ(agent->speed, 0.8f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 1.0f);
    EXPECT_EQ(ShownBats(), 1);
    EXPECT_TRUE(granny->chasingSound->activeSelf());
    EXPECT_FALSE(videoPickups->activeSelf());
    // The countdown runs on the manager meanwhile.
    EXPECT_NEAR(manager->SurvivalTime, 19.0f, 0.05f);

    // Brings the total to 90 frames, or 1.5 s after the hit, when the effect has to be hidden
    // again.
    Seconds(0.5f);
    EXPECT_FALSE(granny->HitParticles->activeSelf());
    Frames(1);
    EXPECT_LT(glm::distance(agent->destination(), catObject->transform().position()), 0.5f);
}

TEST_F(GrannyTest, ASpecialItemShowsTheSpecialEffect) {
    granny->GrannyMoveStart();
    granny->GrannyFollow(true);
    EXPECT_TRUE(granny->SpecialHit->activeSelf());
    EXPECT_FALSE(granny->HitParticles->activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(granny->SpecialHit->activeSelf());
}

// While a StartFollow is waiting, or a skill effect holds her, another hit adds no second one. The
// manager's countdown does not share this rule and restarts with the hit.
TEST_F(GrannyTest, HitsDuringAStunScheduleNothingNew) {
    granny->GrannyMoveStart();
    granny->GrannyFollow(false);
    Seconds(0.5f);
    // Set well away from 20, so the check after the second hit can tell a real restart from a
    // countdown that has merely lost half a second.
    manager->SurvivalTime = 12;
    granny->GrannyFollow(false);
    EXPECT_FLOAT_EQ(manager->SurvivalTime, 20.0f);  // the countdown restarts all the same
    // 30 frames before the second hit and 30 after it make 60 since the first. Had the second hit
    // started its own delay, the chase would come at frame 90 instead.
    Frames(30);
    EXPECT_TRUE(granny->FollowPlayer);  // 1 s after the first hit, not the second
    EXPECT_FALSE(Scheduled());

    // Standing through a skill effect: a hit schedules nothing; the effect's end does.
    granny->ShowEffect(true);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
    granny->GrannyFollow(false);
    EXPECT_FALSE(Scheduled());
    granny->ShowEffect(false);
    EXPECT_TRUE(Scheduled());
}

TEST_F(GrannyTest, ASkillEffectHoldsHerThenSheGesturesAndChasesHalfASecondLater) {
    granny->GrannyMoveStart();
    Seconds(1);
    granny->ShowEffect(true);
    // One frame lets the stop take hold before the reference position is read; otherwise the last
    // bit of her walk could count as drift.
    Frames(1);
    const glm::vec3 standing = grannyObject->transform().position();
    Seconds(4);
    EXPECT_LT(glm::distance(grannyObject->transform().position(), standing), 0.05f);
    // Neither the countdown nor the gesture belongs to the start of an effect. Both come with
    // ShowEffect(false), together with the message to the player.
    EXPECT_FALSE(manager->survival);
    EXPECT_EQ(Triggered("AngryPointingGesture"), 0);

    granny->ShowEffect(false);
    EXPECT_EQ(Triggered("AngryPointingGesture"), 1);
    EXPECT_TRUE(voiceSource->isPlaying());
    EXPECT_TRUE(manager->survival);
    EXPECT_FLOAT_EQ(manager->SurvivalTime, 20.0f);
    EXPECT_EQ(tutorial->TutorialTxt->text, "Ran Away From Granny and Hide To Survive");
    // 29 frames and then one more make 30, the half second between the end of the effect and the
    // chase.
    Frames(29);
    EXPECT_FALSE(granny->FollowPlayer);
    Frames(1);
    EXPECT_TRUE(granny->FollowPlayer);
}

// Two delays run side by side from the punch: the chase at 3.5 s (209 + 1 = 210 frames) and the
// end of the effect at 4 s (another 29 + 1, 240 in all). The effect therefore stays visible for
// the first half second of the chase.
TEST_F(GrannyTest, APunchKeepsTheSpecialEffectFourSecondsAndChasesAfterThreeAndAHalf) {
    granny->GrannyMoveStart();
    granny->PunchHit();
    EXPECT_TRUE(granny->SpecialHit->activeSelf());
    EXPECT_EQ(Triggered("AngryPointingGesture"), 0);  // the cry without the gesture
    EXPECT_TRUE(voiceSource->isPlaying());
    EXPECT_TRUE(manager->survival);
    EXPECT_FLOAT_EQ(manager->SurvivalTime, 20.0f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_EQ(tutorial->TutorialTxt->text, "Ran Away From Granny and Hide To Survive");

    Frames(209);
    EXPECT_FALSE(granny->FollowPlayer);
    Frames(1);
    EXPECT_TRUE(granny->FollowPlayer);
    Frames(29);
    EXPECT_TRUE(granny->SpecialHit->activeSelf());
    Frames(1);
    EXPECT_FALSE(granny->SpecialHit->activeSelf());
}

TEST_F(GrannyTest, ShesCaughtOnlyStrictlyWithinOneMetre) {
    struct Case {
        float distance;
        bool caught;
    };
    for (const Case c : {Case{0.99f, true}, Case{1.0f, false}, Case{1.5f, false}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        Build();
        granny->GrannyMoveStart();
        // Going through GrannyFollow starts the countdown, which lets the check on survival show
        // whether the catch ended it.
        granny->GrannyFollow(false);
        Seconds(1);
        ASSERT_TRUE(granny->FollowPlayer);
        // At 0.8 m/s she would gain over a centimetre in the next frame, enough to turn the 1.0 m
        // case into a catch.
        agent->SetEnabled(false);
        // From x = 2 the middle case puts the cat at x = 3. Both numbers are exact in float, so
        // the distance is exactly 1 and really tests the strict comparison.
        Place({2, 0, 3}, {2 + c.distance, 0, 3});
        Frames(1);
        EXPECT_EQ(granny->Isplaying, !c.caught);
        EXPECT_EQ(Triggered("Attack"), c.caught ? 1 : 0);
        EXPECT_EQ(controls->activeSelf(), !c.caught);
        EXPECT_EQ(manager->survival, !c.caught);
        // A catch leaves FollowPlayer set; Isplaying is the flag that tells a finished chase from
        // a running one.
        EXPECT_TRUE(granny->FollowPlayer);
        if (!c.caught) continue;
        EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.0f);
        EXPECT_FALSE(agent->enabled());
        EXPECT_FALSE(granny->chasingSound->activeSelf());
        EXPECT_TRUE(videoPickups->activeSelf());
        // She does nothing more: the catch and the fail flow happen once.
        Seconds(3);
        EXPECT_EQ(Triggered("Attack"), 1);
        EXPECT_TRUE(failPanel->activeSelf());
        EXPECT_FALSE(manager->survival);
    }
}

// The cat stands 4 m away, so after the one-second stun she has to close about 3 m at 0.8 m/s,
// under four seconds. Ten seconds leave plenty of time for speeding up and for the catch itself.
TEST_F(GrannyTest, TheChaseEndsInACatchWhenTheCatStandsStill) {
    catObject->transform().SetPosition(kGrannyStart + glm::vec3(4, 0, 0));
    granny->GrannyMoveStart();
    granny->GrannyFollow(false);
    // Checked while they are still audible, so that the silence after the catch means they were
    // stopped and not that they had not begun.
    EXPECT_TRUE(footsteps->isPlaying());
    Seconds(10);
    EXPECT_FALSE(granny->Isplaying);
    EXPECT_EQ(Triggered("Attack"), 1);
    EXPECT_FALSE(footsteps->isPlaying());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(manager->survival);
    EXPECT_LT(glm::distance(grannyObject->transform().position(), catObject->transform().position()), 1.0f);
}

TEST_F(GrannyTest, SheGivesUpOnlyBeyondEightyMetres) {
    struct Case {
        float distance;
        bool givesUp;
    };
    for (const Case c : {Case{80.0f, false}, Case{80.5f, true}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        Build();
        ChaseStandingStill();
        // 80 m is far beyond the floor, which does no harm because the agent is off and only the
        // two positions matter. 80 and 80.5 are exact in float, so the first case sits right on
        // the limit and must not end the chase.
        Place({0, 0, 0}, {c.distance, 0, 0});
        Frames(1);
        EXPECT_EQ(granny->FollowPlayer, !c.givesUp);
        EXPECT_EQ(ShownBats(), c.givesUp ? 0 : 1);
        EXPECT_EQ(granny->chasingSound->activeSelf(), !c.givesUp);
        EXPECT_EQ(videoPickups->activeSelf(), c.givesUp);
        EXPECT_FLOAT_EQ(agent->speed, c.givesUp ? 0.35f : 0.8f);
        // Giving up sends her back to wandering; the game goes on, unlike after a catch.
        EXPECT_TRUE(granny->Isplaying);
    }
}

TEST_F(GrannyTest, StopFollowPlayerSendsHerBackToWanderingWithTheChaseSoundOff) {
    granny->GrannyMoveStart();
    granny->StartFollow();
    Seconds(2);
    ASSERT_EQ(ShownBats(), 1);
    const glm::vec3 oldPoint = granny->runawayDestination;
    granny->StopFollowPlayer();
    EXPECT_FALSE(granny->FollowPlayer);
    EXPECT_EQ(ShownBats(), 0);
    EXPECT_FALSE(granny->chasingSound->activeSelf());
    EXPECT_TRUE(videoPickups->activeSelf());
    EXPECT_FLOAT_EQ(granny->time, 0.0f);
    // A new wander point is chosen within the call, so she does not return to the one she had
    // before the chase. The agent is checked a frame later, when it must be heading there.
    EXPECT_NE(granny->runawayDestination, oldPoint);
    EXPECT_FLOAT_EQ(agent->speed, 0.35f);
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveSpeed"), 0.25f);
    Frames(1);
    EXPECT_LT(glm::distance(agent->destination(), granny->runawayDestination), 0.05f);
}

// She starts about 33.9 m from the cat and can cover some 15 m in the 19 s left after the stun, so
// no catch can end the chase first. The two waits reach 19.9 s and 20.1 s, on either side of the
// countdown's end, and a frame of rounding does not matter.
TEST_F(GrannyTest, StayingOutOfReachForTwentySecondsEndsTheChase) {
    granny->GrannyMoveStart();
    granny->GrannyFollow(false);
    Seconds(19.9f);
    EXPECT_TRUE(granny->FollowPlayer);
    Seconds(0.2f);
    EXPECT_FALSE(manager->survival);
    EXPECT_FALSE(granny->FollowPlayer);
    EXPECT_EQ(ShownBats(), 0);
    EXPECT_FALSE(granny->chasingSound->activeSelf());
    EXPECT_FLOAT_EQ(agent->speed, 0.35f);
    EXPECT_TRUE(granny->Isplaying);
}

TEST_F(GrannyTest, SetGrannyStateFreezesHerAndResumesTheChaseOnTheNextFrame) {
    granny->GrannyMoveStart();
    granny->StartFollow();
    Seconds(1);
    granny->SetGrannyState(false);  // the settings panel opens
    EXPECT_FALSE(granny->StartMove);
    EXPECT_FALSE(agent->enabled());
    const glm::vec3 frozenAt = grannyObject->transform().position();
    // The timer has to stand still along with her, or time spent in the settings would count
    // towards the next change of wander point.
    const float frozenTime = granny->time;
    Seconds(3);
    EXPECT_EQ(grannyObject->transform().position(), frozenAt);
    EXPECT_FLOAT_EQ(granny->time, frozenTime);
    // Freezing leaves the chase flag alone, and that is how she knows to go on chasing afterwards.
    EXPECT_TRUE(granny->FollowPlayer);

    granny->SetGrannyState(true);  // and closes
    EXPECT_TRUE(granny->StartMove);
    EXPECT_TRUE(agent->enabled());
    // Resuming first sends the agent to the wander point. The chase takes over on the following
    // frame, when she sees that FollowPlayer is still set and aims at the cat again.
    EXPECT_LT(glm::distance(agent->destination(), granny->runawayDestination), 0.05f);
    Frames(1);
    EXPECT_LT(glm::distance(agent->destination(), catObject->transform().position()), 0.5f);
    Seconds(1);
    EXPECT_GT(glm::distance(grannyObject->transform().position(), frozenAt), 0.1f);
}

TEST_F(GrannyTest, TheFirstGrannyKeepsTheInstance) {
    engine::GameObject* second = world().CreateObject("Granny2");
    second->AddComponent<engine::NavMeshAgent>();
    second->AddComponent<Granny>();
    EXPECT_EQ(Granny::instance.Get(), granny);
    // The instance becomes null and does not pass to the second granny. After this line granny,
    // agent and animator point to destroyed objects and must not be used.
    world().DestroyImmediate(grannyObject);
    EXPECT_EQ(Granny::instance.Get(), nullptr);
}

TEST_F(GrannyTest, EmptyWeaponListChasesWithoutAWeaponAndLogsOnce) {
    // Only the list is emptied; the bat objects stay in the scene. Two chases follow, and the
    // message must still appear once.
    granny->bats.clear();
    granny->GrannyMoveStart();
    granny->StartFollow();
    granny->StopFollowPlayer();
    granny->StartFollow();
    EXPECT_TRUE(granny->FollowPlayer);
    EXPECT_EQ(log.Count("bats list is empty"), 1);
}

// The voice needs no scene, so each test makes a small world of its own on the stack and steps it
// itself.
class GrannyVoiceTest : public ::testing::Test {
protected:
    void SetUp() override { game::RegisterGameComponents(); }

    // The source is added before the voice, and the clips are filled in before the caller's first
    // step.
    static game::GrannyHitRandomSound* MakeVoice(engine::World& w, int clips,
                                                 const std::string& name = "Voice") {
        engine::GameObject* o = w.CreateObject(name);
        SilentSource(*o);
        auto* v = o->AddComponent<game::GrannyHitRandomSound>();
        v->audioClips = Clips(clips);
        return v;
    }
    // Gives the name of the clip now playing, or an empty string when the source is silent or has
    // no clip, so one comparison covers both what is heard and whether anything is.
    static std::string Playing(game::GrannyHitRandomSound& v) {
        engine::AudioSource* s = v.gameObject().GetComponent<engine::AudioSource>();
        return s->isPlaying() && s->clip ? s->clip->name() : "";
    }
    // Returns names rather than clips because the world and everything in it is gone when the
    // function ends. Each name is read right after its cry, without a step, since the next cry
    // replaces it.
    static std::vector<std::string> Draw(uint64_t seed, int count) {
        engine::WorldOptions options;
        options.seed = seed;
        engine::World w(std::move(options));
        game::GrannyHitRandomSound* v = MakeVoice(w, 4);
        w.Step(kFrame);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            v->PlayRandomHitSound();
            names.push_back(Playing(*v));
        }
        return names;
    }

    engine::LogCapture log;
};

TEST_F(GrannyVoiceTest, ASeedGivesTheSameUniformDrawsOfTheClipList) {
    const std::vector<std::string> names = Draw(7, 12);
    EXPECT_EQ(names, Draw(7, 12));
    // A second generator with the same seed repeats the expected draws. The names agree only as
    // long as the voice takes one Range(0, 4) per cry and nothing else in that world draws in
    // between; another draw added there would shift every name after it.
    engine::Random expected(7);
    std::set<std::string> distinct;
    for (const std::string& name : names) {
        EXPECT_EQ(name, "cry" + std::to_string(expected.Range(0, 4)));
        distinct.insert(name);
    }
    EXPECT_GE(distinct.size(), 3u);
}

TEST_F(GrannyVoiceTest, ANewCryCutsOffTheOneStillPlaying) {
    engine::World w;
    // With a single clip every draw gives the same one, so only the play position can show that
    // the cry began again.
    game::GrannyHitRandomSound* v = MakeVoice(w, 1);
    w.Step(kFrame);
    v->PlayRandomHitSound();
    // 30 frames bring the source to about 0.5 s of a one-second clip, so it is still playing when
    // the second cry cuts in.
    w.StepFrames(30, kFrame);
    engine::AudioSource* source = v->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_GT(source->time(), 0.4f);
    v->PlayRandomHitSound();
    EXPECT_LT(source->time(), 0.05f);
}

TEST_F(GrannyVoiceTest, FixedClipsPlayTheirClipAndShortListsSkipWithOneLogLine) {
    struct Case {
        void (game::GrannyHitRandomSound::*op)();
        const char* name;
        // The clip's index in audioClips, so a list must have at least clip + 1 entries for the
        // method to play anything.
        int clip;
    };
    const Case cases[] = {
        {&game::GrannyHitRandomSound::PlayyellSound, "PlayyellSound", 2},
        {&game::GrannyHitRandomSound::PlayTorandoSound, "PlayTorandoSound", 3},
        {&game::GrannyHitRandomSound::PlayScreamSound, "PlayScreamSound", 4},
        {&game::GrannyHitRandomSound::PlayDiscoSound, "PlayDiscoSound", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        game::GrannyHitRandomSound* full = MakeVoice(w, 6, "Full");
        game::GrannyHitRandomSound* shortList = MakeVoice(w, 4, "Short");
        w.Step(kFrame);
        (full->*c.op)();
        EXPECT_EQ(Playing(*full), "cry" + std::to_string(c.clip));
        (shortList->*c.op)();
        (shortList->*c.op)();
        // The short list has indices 0 to 3: clips 2 and 3 play, 4 and 5 are skipped. The method
        // is called twice and may log once. The log is shared by all cases, but the message
        // carries the method's name, so each case counts its own.
        const bool fits = c.clip < 4;
        EXPECT_EQ(Playing(*shortList), fits ? "cry" + std::to_string(c.clip) : "");
        EXPECT_EQ(log.Count(std::string(c.name) + " needs clip"), fits ? 0 : 1);
    }
}

TEST_F(GrannyVoiceTest, AnEmptyListIsSilentAndTheNewestVoiceTakesTheInstance) {
    engine::World w;
    game::GrannyHitRandomSound* first = MakeVoice(w, 0, "First");
    // No step has run yet, so the instance is already set when the component is added. Here the
    // newest one wins, the opposite of Granny::instance, which stays with the first.
    EXPECT_EQ(game::GrannyHitRandomSound::instance.Get(), first);
    game::GrannyHitRandomSound* second = MakeVoice(w, 0, "Second");
    EXPECT_EQ(game::GrannyHitRandomSound::instance.Get(), second);
    w.Step(kFrame);
    second->PlayRandomHitSound();
    second->PlayRandomHitSound();
    EXPECT_EQ(Playing(*second), "");
    EXPECT_EQ(log.Count("has no audioClips"), 1);
}

}  // namespace
}  // namespace GrannyCat
