/*
 * Records a played session, then replays the recorded text as a scenario in a fresh world, where
 * its expectations must hold again. Play tells the recorder about each input and applies the same
 * input to the world, while recorder.Step runs the frames. Walker and Pad turn those inputs into
 * prefs, so something lost or reordered on the way can show as a failed line. The later tests let
 * the recorder's limited storage overflow, feed bad arguments to the replay commands and check how
 * steps move a clock set by hand.
 */
#include "engine/scenario/SessionRecorder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/data/TempContentDir.h"
#include "engine/input/InputScenarioCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/scenario/Scenario.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

// Everything a recording must carry shows in saved progress: frame times (movement), axes, look,
// keys, presses, drags and the random source.
class Walker : public Component {
public:
    static constexpr std::string_view kTypeName = "RecorderTest.Walker";
    // Position grows by axis times frame time, so a replay reaches the same X and Z only if it
    // repeats the length of the frames as well as the input.
    void Update() override {
        InputSystem& input = world().GetSystem<InputSystem>();
        const float dt = world().time().deltaTime;
        transform().SetPosition(transform().position() +
                                glm::vec3(input.GetAxis("Horizontal"), 0, input.GetAxis("Vertical")) * dt);
        yaw += input.GetLookDelta().x;
        if (input.GetKeyDown("Space")) world().prefs().SetInt("Jumps", world().prefs().GetInt("Jumps") + 1);
        world().prefs().SetFloat("X", transform().position().x);
        world().prefs().SetFloat("Z", transform().position().z);
        world().prefs().SetFloat("Yaw", yaw);
        // One draw in each frame ties Luck to the random state at the start and to the number of
        // frames, so one extra draw anywhere can change the sum.
        world().prefs().SetInt("Luck", world().prefs().GetInt("Luck") + world().random().Range(0, 7));
    }
    // Each call adds 10 and the scene changes at 20: from 0 coins the second press loads B, from
    // 10 the first one does. The divergence test is built on this threshold.
    void Buy() {
        const int coins = world().prefs().GetInt("Coins") + 10;
        world().prefs().SetInt("Coins", coins);
        if (coins >= 20) world().LoadScene("B");
    }
    static void Reflect(TypeBuilder<Walker>& t) { t.Op("Buy", &Walker::Buy); }
    float yaw = 0;
};

class Pad : public Component, public DragReceiver {
public:
    static constexpr std::string_view kTypeName = "RecorderTest.Pad";
    void OnDrag(const PointerEvent& e) override {
        // Adds a part of the delta and a part of the position, so both have to survive the
        // recording: 1.5 + 20.5 adds 22 for the drag in Play.
        world().prefs().SetFloat("Dragged", world().prefs().GetFloat("Dragged") + e.delta.x + e.position.y);
    }
    static void Reflect(TypeBuilder<Pad>&) {}
};

// The button reaches Buy through its onClick entry. The quotes in the pad's name force the
// recorder to escape the path when it writes it.
constexpr const char* kSceneA = R"({"objects": [
  {"name": "Player", "components": [{"type": "RecorderTest.Walker"}]},
  {"name": "Canvas", "children": [
    {"name": "Buy", "components": [{"type": "Button",
      "fields": {"onClick": [{"target": "Player", "component": "RecorderTest.Walker", "op": "Buy"}]}}]},
    {"name": "Pad \"left\"", "components": [{"type": "RecorderTest.Pad"}]}]}]})";
// There is no canvas here, so once B is loaded a recorded press or drag has no target left.
constexpr const char* kSceneB = R"({"objects": [
  {"name": "Player", "components": [{"type": "RecorderTest.Walker"}]}]})";

class SessionRecorderTest : public TempContentDir {
protected:
    void SetUp() override {
        RegisterUiComponents();
        RegisterComponent<Walker>();
        RegisterComponent<Pad>();
        RegisterInputScenarioCommands();
        // A start line that starts something drawing from the random source (a service created on
        // first use): the recorded random state must go back after it.
        static const bool once = [] {
            // Adding a name twice ends the process, and SetUp runs for each test; the static
            // initializer keeps this to one call.
            ScenarioCommands::Add({"recorder-test-draw", "recorder-test-draw", "draws once", 0, 0,
                                   [](ScenarioRunner& r, const ScenarioLine&, std::string&) {
                                       r.world().random().NextU32();
                                       return true;
                                   },
                                   "Test"});
            return true;
        }();
        (void)once;
        MakeDir("recorder", "scenes");
        Write("scenes/A.json", kSceneA);
        Write("scenes/B.json", kSceneB);
        Write(
            "scenes/build.json",
            R"({"scenes": [{"name": "A", "file": "scenes/A.json"}, {"name": "B", "file": "scenes/B.json"}]})");
    }

    // Each call gives a separate world that knows both scenes by name, so a replay shares no state
    // with the session it repeats. EXPECT is used because an ASSERT cannot stand in a function
    // that returns a value.
    std::unique_ptr<World> NewWorld() {
        auto world = std::make_unique<World>(Options());
        EXPECT_TRUE(world->LoadBuildList(dir / "scenes" / "build.json").ok);
        return world;
    }

    // Replays `text` in a fresh world; the runner's output in `out`.
    int Replay(const std::string& text, std::string& out) {
        auto world = NewWorld();
        std::ostringstream trace;
        ScenarioRunner runner(*world, trace);
        runner.SetQuiet(true);
        const int failed = runner.Run(text, "recorded.scn");
        out = trace.str();
        // A text in which nothing was counted would also return 0 failures; this keeps it from
        // passing as a perfect replay.
        EXPECT_GT(runner.passed() + runner.failed(), 0);
        return failed;
    }

    // A session in `world`: uneven frames, walking, looking, a jump, a drag, presses that load B.
    void Play(World& world, SessionRecorder& recorder) {
        InputSystem& input = world.GetSystem<InputSystem>();
        auto frames = [&](int n) {
            // Five frame lengths in turn, from 0.011 to 0.0258 s, so a replay with a fixed or
            // averaged step would end up elsewhere. The turn starts again with each call.
            for (int i = 0; i < n; ++i) recorder.Step(0.011f + 0.0037f * float(i % 5));
        };
        // Written before Begin, so it belongs to the starting state; the recording carries it as a
        // pref set line.
        world.prefs().SetInt("Coins", 0);
        world.random().NextU32();  // the front end's start-up drew before the session began
        // Has to come before the scene load, so that the load is part of the recording. The 9
        // comes out as the seed line, and the list holds commands that the replay runs at its
        // start.
        recorder.Begin(world, "A", 9, {"recorder-test-draw"});
        world.LoadScene("A");
        frames(3);
        recorder.Move(1, 0.5f);
        input.Move(1, 0.5f);
        frames(10);
        // 3 and -1.25 come out as the single line "look 1.75 0".
        for (float dx : {3.0f, -1.25f}) {  // two look deltas before one frame: summed
            recorder.Look(dx, 0);
            input.AddLook({dx, 0});
        }
        recorder.Key("Space", true);
        input.PressKey("Space");
        frames(2);
        recorder.Key("Space", false);
        input.ReleaseKey("Space");
        GameObject* pad = world.FindPath("Canvas/Pad \"left\"");
        // The drag goes straight to the component and not through the input system, so the
        // recorder is given the object, the phase and both vectors.
        recorder.Drag(*pad, DragPhase::Move, {10, 20.5f}, {1.5f, 0});
        pad->GetComponent<Pad>()->OnDrag({{10, 20.5f}, {1.5f, 0}});
        // The key holds quotes and a backslash, which must be escaped in the text. The recorder is
        // told only the key, so the value has to be stored before Pref is called.
        world.prefs().SetInt("Say \"hi\" \\ now", 3);  // the front end's own write
        recorder.Pref("Say \"hi\" \\ now");
        // One lookup serves both presses, because B is loaded only by the second and the pointer
        // is not used after that.
        GameObject* buy = world.FindPath("Canvas/Buy");
        for (int i = 0; i < 2; ++i) {
            recorder.Press(*buy);
            buy->GetComponent<Button>()->Press();
            frames(2);
        }
        recorder.Move(0, 0);
        input.Move(0, 0);
        frames(5);
    }
};

TEST_F(SessionRecorderTest, ReplaysToTheSameStateAndNamesTheLineWhereAChangedRuleDiverges) {
    auto world = NewWorld();
    SessionRecorder recorder;
    Play(*world, recorder);
    ASSERT_EQ(world->activeSceneName(), "B");
    const std::string text = recorder.Text();
    for (const char* line :
         {"seed 9\n", "scene \"A\"\n", "expect scene \"B\"\n", "look 1.75 0\n", "key \"Space\" down\n",
          "deliver \"Canvas/Pad \\\"left\\\"\" move 10 20.5 1.5 0\n",
          "pref set \"Say \\\"hi\\\" \\\\ now\" 3\n", "press \"Canvas/Buy\"\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;

    std::string out;
    EXPECT_EQ(Replay(text, out), 0) << out << text;

    // What a crash handler writes (unsorted, through a descriptor) replays the same way.
    const auto crashFile = dir / "crash.scn";
    const int fd = ::open(crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(recorder.WriteTo(fd));
    ::close(fd);
    std::ifstream crash(crashFile);
    const std::string crashText((std::istreambuf_iterator<char>(crash)), std::istreambuf_iterator<char>());
    // The lines may come in another order than in Text, so the contents are not compared; the same
    // lines still add up to the same size.
    EXPECT_EQ(crashText.size(), text.size());
    EXPECT_EQ(Replay(crashText, out), 0) << out << crashText;

    // A changed rule: the player starts with coins, so the first press already loads B.
    std::string changed = text;
    const std::string from = "pref set \"Coins\" 0";
    ASSERT_NE(changed.find(from), std::string::npos);
    changed.replace(changed.find(from), from.size(), "pref set \"Coins\" 10");
    // With B loaded after the first press, the second recorded press finds no button, and
    // expectations about the old course no longer hold.
    EXPECT_GT(Replay(changed, out), 0);
    std::smatch m;
    // The match refers into out, so out must stay unchanged until the line number has been read.
    ASSERT_TRUE(std::regex_search(out, m, std::regex("recorded\\.scn:(\\d+): (.*)"))) << out;
    std::istringstream lines(changed);
    std::string line;
    // Line numbers start at 1, so reading n lines leaves the named one in line.
    for (int n = std::stoi(m[1]); n > 0; --n) std::getline(lines, line);
    // The first line that fails is a command or expectation of the recording, named by its number.
    EXPECT_TRUE(line.starts_with("expect") || line.starts_with("press")) << line << "\n" << out;
}

TEST_F(SessionRecorderTest, ALongSessionStartsAtTheOldestSceneLoadStillKept) {
    auto world = NewWorld();
    SessionRecorder recorder(64);
    Play(*world, recorder);                             // about 30 entries, B loaded near the end
    // About 30 entries plus 50 are more than the 64 kept. The oldest 16 or so go, the load of A
    // among them, while the load of B is recent enough to stay.
    for (int i = 0; i < 50; ++i) recorder.Step(0.02f);  // the start leaves the ring
    const std::string text = recorder.Text();
    EXPECT_NE(text.find("It starts at a load of scene \"B\""), std::string::npos) << text;
    EXPECT_EQ(text.find("scene \"A\"\n"), std::string::npos);
    // A start in the middle of the session cannot rely on the seed, as numbers have been drawn
    // since; the random state itself is written.
    EXPECT_NE(text.find("random "), std::string::npos);
    std::string out;
    EXPECT_EQ(Replay(text, out), 0) << out << text;

    // Past the ring with no scene load left in it: nothing can be replayed, and saving says so.
    for (int i = 0; i < 80; ++i) recorder.Step(0.02f);
    std::string error;
    // The 80 further steps alone exceed 64 entries, so the load of B is gone too.
    EXPECT_FALSE(recorder.Save(dir / "never.scn", error));
    EXPECT_NE(error.find("nothing in the recording can be replayed"), std::string::npos) << error;
}

TEST_F(SessionRecorderTest, ReplayCommandsRefuseBadArguments) {
    // Several cases differ by one detail: the second step is refused for its second word, and
    // Canvas/Buy exists but holds nothing that receives drags, which is reported differently from
    // a missing path.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"step 0", "is not a frame time"},
        {"step 0.01 x", "'x' is not a frame time"},
        {"deliver Nowhere move 0 0 0 0", "no object at path"},
        {"deliver Canvas/Buy sideways 0 0 0 0", "usage: deliver PATH down|move|up"},
        {"deliver Canvas/Buy move 0 0 0 0", "has no enabled drag receiver"},
        {"random -1 3", "is not a whole number"},
        {"clock utc 2026-13-01T00:00:00.000", "is not a time YYYY-MM-DDTHH:MM:SS.mmm"},
    };
    for (const auto& c : cases) {
        std::string out;
        // Scene A is loaded first so that paths can be found. That line succeeds, so the count of
        // 1 belongs to the case.
        EXPECT_EQ(Replay(std::string("scene \"A\"\n") + c.line + "\n", out), 1) << c.line;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.line << ": " << out;
    }
}

TEST_F(SessionRecorderTest, StepMovesAManualClockByEachFrame) {
    auto world = NewWorld();
    std::ostringstream trace;
    ScenarioRunner runner(*world, trace);
    EXPECT_EQ(runner.Run("clock utc 2026-01-02T03:04:05.250\nstep 0.5 0.25\nclock advance 1.5\n"), 0)
        << trace.str();
    using namespace std::chrono;
    // 5.25 s, plus 0.5 and 0.25 from the two frames, plus 1.5 from the advance, gives 7.5 s.
    const auto expected =
        sys_days(year(2026) / 1 / 2) + hours(3) + minutes(4) + seconds(7) + milliseconds(500);
    EXPECT_EQ(time_point_cast<milliseconds>(world->clock().UtcNow()), expected);
}

}  // namespace
}  // namespace engine
