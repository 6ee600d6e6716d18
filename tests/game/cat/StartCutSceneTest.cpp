// The opening cut scene: once per device, its fade, the timeline's events driving sounds and poses,
// the reveal at its end, and the rewarded skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameRegistry.h"
#include "game/cat/StartCutScene.h"
#include "tests/game/cat/CatRewardedAds.h"

namespace GrannyCat {
namespace {

// Runs the opening cut scene in a small world built by hand. Build hides what the scene will
// reveal and wires the actors, sounds and timeline; the first frame then either reveals everything
// at once, when "StartCut" is 1, or shows the fade. After 2.5 s the fade goes and the timeline is
// enabled, and its events call the cut scene's operations until CutSceneEnd saves "StartCut" and
// reveals the game. The tests change preferences or references before that first frame, and a
// watched rewarded video can end the scene at any of these stages.
constexpr float kFrame = 1.0f / 60.0f;

// A timeline that calls every operation once, one event each quarter second, ending the cut scene.
constexpr const char* kTimeline = R"({
  "layers": [{"name": "Base", "states": [{"name": "Opening", "length": 4, "events": [
    {"time": 0.25, "op": "DoorOpen"}, {"time": 0.25, "op": "OpensAudio"},
    {"time": 0.5, "op": "letterAudio"}, {"time": 0.75, "op": "CatRun"},
    {"time": 1.0, "op": "catMeowAudio"}, {"time": 1.25, "op": "GrannyWalk"},
    {"time": 1.5, "op": "footstepAudio"}, {"time": 1.75, "op": "GrannyAudio"},
    {"time": 2.0, "op": "GrannyIdle"}, {"time": 2.25, "op": "CatIdle"},
    {"time": 2.5, "op": "DoorClose"}, {"time": 2.5, "op": "CloseAudio"},
    {"time": 3.0, "op": "CutSceneEnd"}]}]}]})";
constexpr const char* kCat = R"({"layers": [{"name": "Base", "states": [
    {"name": "Arm_Cat|Idle_1", "loop": true}, {"name": "Arm_Cat|Run_F_IP", "loop": true}]}]})";
// She has a single state, so her walking and stopping can be seen only in MoveSpeed.
constexpr const char* kGranny = R"({"parameters": [{"name": "MoveSpeed", "type": "float"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]}]})";
constexpr const char* kDoors = R"({"layers": [{"name": "Base", "states": [
    {"name": "DoorsShut"}, {"name": "DoorsOpen"}, {"name": "DoorsClose"}]}]})";

// Build, AllRevealed and NoneRevealed share this list, so a name added here also needs its
// reference wired in Build.
constexpr const char* kRevealed[] = {"Cat", "Granny", "Doors", "StartPanel", "Tutorial"};

// The pointers are to components that live in `world`, so they are good only as long as this
// struct is, and are null until Build has run.
struct CutSceneWorld {
    engine::World world;
    engine::LogCapture log;
    StartCutScene* cut = nullptr;
    engine::Animator* timeline = nullptr;
    engine::Animator* cat = nullptr;
    engine::Animator* granny = nullptr;
    engine::Animator* doors = nullptr;

    CutSceneWorld() { game::RegisterGameComponents(); }

    // The cut scene as a scene would author it; with `withAds` the start-up scene's ad manager first.
    void Build(bool withAds = false) {
        // Made before the cut scene, so the ad manager is already there when the scene starts.
        if (withAds) testing::StartRewardedAds(world);
        for (const char* name : kRevealed) world.CreateObject(name)->SetActive(false);

        engine::GameObject* root = world.CreateObject("CutScene");
        timeline = root->AddComponent<engine::Animator>();
        timeline->SetController(Controller(kTimeline, "opening.anim.json"));
        // Off until the cut scene enables it; otherwise the events would start running under the
        // fade.
        timeline->SetEnabled(false);
        // `anim` is left unset on purpose of the tests: the cut scene has to find the Animator on
        // its own object.
        cut = root->AddComponent<StartCutScene>();
        cut->player.Reset(world.FindPath("Cat"));
        cut->FollowGranny.Reset(world.FindPath("Granny"));
        cut->GameDoors.Reset(world.FindPath("Doors"));
        cut->StartPanel.Reset(world.FindPath("StartPanel"));
        cut->TutorialObject.Reset(world.FindPath("Tutorial"));
        // A child of the cut scene, so hiding the root hides the fade as well, whatever its own
        // flag says.
        engine::GameObject* fade = world.CreateObject("Fade", &root->transform());
        fade->SetActive(false);
        cut->FadeScreen.Reset(fade);
        cat = Actor(*root, "CatActor", kCat);
        granny = Actor(*root, "GrannyActor", kGranny);
        doors = Actor(*root, "DoorsActor", kDoors);
        cut->CatAnim.Reset(cat);
        cut->GrannyAim.Reset(granny);
        cut->DoorAnim.Reset(doors);
        // Both door sounds use the same clip, which is why the tests tell sounds apart by object
        // name.
        cut->OpenAudio.Reset(Source(*root, "DoorOpenSound", "audio/item_drop.wav"));
        cut->close.Reset(Source(*root, "DoorCloseSound", "audio/item_drop.wav"));
        cut->letter.Reset(Source(*root, "LetterSound", "audio/button_pop.wav"));
        cut->footsteps.Reset(Source(*root, "FootstepsSound", "audio/footsteps_loop.wav"));
        cut->catmeow.Reset(Source(*root, "MeowSound", "audio/meow.wav"));
        cut->granyspeak.Reset(Source(*root, "GrannySound", "audio/granny_angry_1.wav"));
    }

    // An empty message means the JSON parsed. EXPECT is used because gtest's ASSERT macros cannot
    // stand in a function that returns a value.
    std::shared_ptr<engine::AnimatorController> Controller(const char* json, const char* path) {
        auto c = engine::AnimatorController::Parse(json, path);
        EXPECT_EQ(c.message, "");
        return c.value;
    }
    engine::Animator* Actor(engine::GameObject& root, const char* name, const char* json) {
        auto* a = world.CreateObject(name, &root.transform())->AddComponent<engine::Animator>();
        a->SetController(Controller(json, name));
        return a;
    }
    engine::AudioSource* Source(engine::GameObject& root, const char* name, const char* clip) {
        auto* s = world.CreateObject(name, &root.transform())->AddComponent<engine::AudioSource>();
        // Off, so the device's log holds just the sounds the events start.
        s->playOnAwake = false;
        s->clip = engine::LoadAudioClip(world, clip);
        return s;
    }

    // Also false when a parent is hidden. The path must exist, as the result of FindPath is used
    // unchecked.
    bool Shown(const std::string& path) { return world.FindPath(path)->activeInHierarchy(); }
    bool AllRevealed() {
        for (const char* name : kRevealed)
            if (!Shown(name)) return false;
        return true;
    }
    // Not the opposite of AllRevealed: after a partial reveal both are false.
    bool NoneRevealed() {
        for (const char* name : kRevealed)
            if (Shown(name)) return false;
        return true;
    }
    // Object names of the sounds started so far, in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& r : world.GetSystem<engine::AudioSystem>().nullDevice()->log())
            out.push_back(r.source.substr(r.source.rfind('/') + 1));
        return out;
    }
    int EventsFired() const {
        int n = 0;
        for (const engine::AnimTimelineEntry& e : timeline->timeline())
            n += e.kind == engine::AnimTimelineKind::EventFired;
        return n;
    }
    double Now() const { return world.time().time; }
    // Runs to a fixed point, `from` + `seconds`, so successive calls with the same `from` do not
    // add up their rounding. The 1e-6 keeps a clock that is a hair short from costing one more
    // frame.
    void RunUntil(double from, double seconds) {
        while (world.time().time < from + seconds - 1e-6) world.Step(kFrame);
    }
};

TEST(StartCutScene, SecondLaunchRevealsEverythingAtOnce) {
    CutSceneWorld w;
    w.world.prefs().SetInt("StartCut", 1);
    w.Build();
    w.world.Step(kFrame);
    EXPECT_TRUE(w.AllRevealed());
    EXPECT_FALSE(w.cut->gameObject().activeSelf());
    EXPECT_FALSE(w.cut->IsInvoking("EnableAnimator"));
    EXPECT_EQ(w.cut->anim.Get(), w.timeline);
    // Past the 2.5 s fade and well into the timeline's events, so a timeline started by mistake
    // would show itself.
    w.RunUntil(w.Now(), 5);
    EXPECT_EQ(w.EventsFired(), 0);
    EXPECT_TRUE(w.Sounds().empty());
}

TEST(StartCutScene, FirstLaunchFadesThenPlaysTheTimelineAndRevealsAtItsEnd) {
    CutSceneWorld w;
    w.Build();
    w.timeline->SetEnabled(true);  // left on by the scene: the fade still comes first
    w.world.Step(kFrame);
    double t0 = w.Now();
    EXPECT_TRUE(w.Shown("CutScene/Fade"));
    EXPECT_TRUE(w.NoneRevealed());
    EXPECT_FALSE(w.timeline->enabled());
    // 2.45 and 2.55 s close in on the fade's 2.5 s from both sides.
    w.RunUntil(t0, 2.45);
    EXPECT_TRUE(w.Shown("CutScene/Fade"));
    EXPECT_EQ(w.EventsFired(), 0);
    w.RunUntil(t0, 2.55);
    EXPECT_FALSE(w.Shown("CutScene/Fade"));
    EXPECT_TRUE(w.timeline->enabled());

    // Poses as the events pass: doors open, the cat runs, the granny walks and stops, the cat rests.
    double played = t0 + 2.5;
    w.RunUntil(played, 0.3);
    EXPECT_TRUE(w.doors->IsInState("DoorsOpen"));
    w.RunUntil(played, 0.8);
    EXPECT_TRUE(w.cat->IsInState("Arm_Cat|Run_F_IP"));
    w.RunUntil(played, 1.3);
    EXPECT_FLOAT_EQ(w.granny->GetFloat("MoveSpeed"), 0.2f);
    w.RunUntil(played, 2.05);
    EXPECT_FLOAT_EQ(w.granny->GetFloat("MoveSpeed"), 0.0f);
    w.RunUntil(played, 2.3);
    EXPECT_TRUE(w.cat->IsInState("Arm_Cat|Idle_1"));
    w.RunUntil(played, 2.6);
    EXPECT_TRUE(w.doors->IsInState("DoorsClose"));
    EXPECT_TRUE(w.NoneRevealed());
    // Still 0 although nearly all events have passed: only the end at 3.0 s marks the scene as
    // seen.
    EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 0);

    w.RunUntil(played, 3.1);
    EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 1);
    EXPECT_TRUE(w.AllRevealed());
    EXPECT_FALSE(w.cut->gameObject().activeSelf());
    // The order of the event times: 0.25, 0.5, 1.0, 1.5, 1.75 and 2.5 s.
    const std::vector<std::string> expected{"DoorOpenSound",  "LetterSound", "MeowSound",
                                            "FootstepsSound", "GrannySound", "DoorCloseSound"};
    EXPECT_EQ(w.Sounds(), expected);
}

// Without an ad manager, or offline, the skip button does nothing: the cut scene plays to its end.
TEST(StartCutScene, SkipWithoutAVideoDoesNothing) {
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds ? "ad manager, offline" : "no ad manager, online");
        CutSceneWorld w;
        w.Build(withAds);
        if (withAds) w.world.device().reachability = engine::NetworkReachability::NotReachable;
        w.world.Step(kFrame);
        double t0 = w.Now();
        // 3.0 s from the start is 0.5 s into the timeline, so the skip is pressed while the scene
        // is playing.
        w.RunUntil(t0, 3.0);
        w.cut->SkipCutScene();
        w.world.Step(kFrame);
        EXPECT_TRUE(w.NoneRevealed());
        EXPECT_TRUE(w.cut->gameObject().activeSelf());
        EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 0);
        if (withAds) {
            EXPECT_FALSE(testing::EndRewardedVideo(w.world, true));  // no video was asked for
        }
        // 2.5 s of fade and 3.0 s of timeline make 5.5 s; the rest is slack.
        w.RunUntil(t0, 5.6);
        EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 1);
        EXPECT_TRUE(w.AllRevealed());
    }
}

TEST(StartCutScene, SkipPaidByAWatchedVideoEndsItAtOnceForGood) {
    CutSceneWorld w;
    w.Build(true);
    w.world.Step(kFrame);
    double t0 = w.Now();
    w.RunUntil(t0, 3.0);
    w.cut->SkipCutScene();
    w.world.Step(kFrame);
    EXPECT_TRUE(w.NoneRevealed());  // nothing until the video pays
    ASSERT_TRUE(testing::EndRewardedVideo(w.world, true));
    EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 1);
    EXPECT_TRUE(w.AllRevealed());
    EXPECT_FALSE(w.cut->gameObject().activeSelf());
    const int eventsBefore = w.EventsFired();
    // Well past 5.5 s, when CutSceneEnd would have fired had the timeline gone on.
    w.RunUntil(t0, 8);
    EXPECT_EQ(w.EventsFired(), eventsBefore);  // the timeline stopped with it
}

TEST(StartCutScene, SkipLeftEarlyOrDuringTheFade) {
    {
        SCOPED_TRACE("video closed early: the cut scene goes on");
        CutSceneWorld w;
        w.Build(true);
        w.world.Step(kFrame);
        w.RunUntil(w.Now(), 3.0);
        w.cut->SkipCutScene();
        w.world.Step(kFrame);
        // False ends the video unwatched, so no reward is paid and the scene is not marked as
        // seen.
        ASSERT_TRUE(testing::EndRewardedVideo(w.world, false));
        EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 0);
        EXPECT_TRUE(w.cut->gameObject().activeSelf());
    }
    {
        SCOPED_TRACE("watched during the fade: the fade ends with it");
        CutSceneWorld w;
        w.Build(true);
        w.world.Step(kFrame);
        // Pressed one frame in, while the timer that ends the fade is still waiting.
        w.cut->SkipCutScene();
        w.world.Step(kFrame);
        ASSERT_TRUE(testing::EndRewardedVideo(w.world, true));
        EXPECT_TRUE(w.AllRevealed());
        // Asks for the fade's own flag: Shown would be false anyway, because the whole cut scene
        // is hidden by now.
        EXPECT_FALSE(w.world.FindPath("CutScene/Fade")->activeSelf());
        // The timer must be gone too, or it would still be waiting to enable a timeline that is
        // already over.
        EXPECT_FALSE(w.cut->IsInvoking("EnableAnimator"));
    }
}

TEST(StartCutScene, UnsetActorsAreReportedOnceAndTheTimelineGoesOn) {
    CutSceneWorld w;
    w.Build();
    w.cut->CatAnim.Reset();
    w.cut->catmeow.Reset();
    w.cut->GameDoors.Reset();
    w.world.Step(kFrame);
    w.RunUntil(w.Now(), 6);
    EXPECT_EQ(w.world.prefs().GetInt("StartCut"), 1);
    // Both CatRun and CatIdle need CatAnim, yet the missing reference is logged a single time.
    EXPECT_EQ(w.log.Count("StartCutScene: CatAnim is not set"), 1);
    EXPECT_EQ(w.log.Count("StartCutScene: catmeow is not set"), 1);
    EXPECT_EQ(w.log.Count("StartCutScene: GameDoors is not set"), 1);
    // Checks one object rather than AllRevealed, which cannot hold here: the doors have no
    // reference to be shown through.
    EXPECT_TRUE(w.Shown("Cat"));
}

}  // namespace
}  // namespace GrannyCat
