/*
 * Runs scenario scripts against a small hand-built world and checks both the state they leave and
 * the report they print. The fixture's Run gives each script a new runner but keeps the world and
 * the output stream, so state and text pile up over several calls in one test. Counter.Add writes
 * to the label, the prefs, the analytics and the log in one go, which gives the different
 * expectations something to find. Other tests parse tokens directly or look at scenes, focus, the
 * clock and event parameters.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

// Scripts reach this component by name: Reflect publishes the fields that expectations read and
// the ops that call runs, so a renamed entry there breaks the scripts and not the build.
class Counter : public Component {
public:
    static constexpr std::string_view kTypeName = "Counter";
    int value = 0;
    Ref<Text> label;
    Ref<GameObject> panel;
    // Both the Add op and the button end up here. The label is optional; the pref, event and log
    // line are written without it.
    void Add(int n) {
        value += n;
        if (label) label->text = std::to_string(value);
        world().prefs().SetInt("Count", value);
        world().analytics().LogEvent("Added");
        Log::Info("Counter at " + std::to_string(value));
    }
    // Bump is named by a string and runs one second of game time later; the first script depends
    // on that delay.
    void Later() { Invoke("Bump", 1.0f); }
    // One event with a string, a floating-point and an integer parameter, so that scripts can
    // compare each of these types.
    void Impression() {
        world().analytics().LogEvent(
            "ad_impression",
            {{"ad_source", std::string("Sim Exchange")}, {"value", 0.0012}, {"count", int64_t(3)}});
    }
    void Bump() { Add(1); }
    static void Reflect(TypeBuilder<Counter>& t) {
        t.Field("value", &Counter::value).Field("label", &Counter::label).Field("panel", &Counter::panel);
        t.Op("Add", &Counter::Add)
            .Op("Later", &Counter::Later)
            .Op("Bump", &Counter::Bump)
            .Op("Impression", &Counter::Impression);
    }
};

// Records the focus changes it hears.
class FocusRecorder : public Component {
public:
    static constexpr std::string_view kTypeName = "FocusRecorder";
    // A string keeps the order as well as the number of changes: lost and then gained gives "-+".
    void OnApplicationFocus(bool focused) override { seen += focused ? "+" : "-"; }
    std::string seen;
};

struct ScenarioFixture : ::testing::Test {
    ScenarioFixture() {
        RegisterUiComponents();
        RegisterComponent<Counter>();
        RegisterComponent<FocusRecorder>();
        GameObject* root = world.CreateObject("Root");
        GameObject* label = world.CreateObject("Label", &root->transform());
        text = label->AddComponent<Text>();
        GameObject* button = world.CreateObject("Button", &root->transform());
        counter = root->AddComponent<Counter>();
        counter->label.Reset(text);
        // The panel is the Label object itself, so activeof has a live object to look at.
        counter->panel.Reset(label);
        Button* b = button->AddComponent<Button>();
        // The listener captures the fixture, which owns the world and therefore outlives the
        // button.
        b->AddListener([this] { counter->Add(10); });
    }
    // Returns the number of failures of this script alone. Counts start again with each call, but
    // earlier output is still in out when a test searches it.
    int Run(const std::string& s) {
        ScenarioRunner runner(world, out);
        runner.SetQuiet(true);
        return runner.Run(s, "test.scn");
    }
    // Declared before world, so it is built first and destroyed last and covers the world's whole
    // life.
    LogCapture log;
    World world;
    Text* text;
    Counter* counter;
    std::ostringstream out;
};

TEST_F(ScenarioFixture, CommandsAndExpectationsPass) {
    // Add 2 gives 2, and Later asks for a Bump at 1.0 s. After 0.9 s the value is still 2; after
    // 1.1 s it is 3; the button then makes it 13. The text starts with a blank line and a comment,
    // and neither counts as a failure.
    int failures = Run(R"(
# comment line
dt 0.1
call Root Counter.Add 2
call * Counter.Later
wait 0.9
expect field * Counter.value == 2
wait 0.2
expect field Root Counter.value == 3
press Root/Button
expect text Root/Label "13"
expect textof Counter.label "13"
expect activeof Counter.panel true
expect pref Count == 13
expect pref Count > 12
expect log "Counter at 13"
expect nolog "never said"
expect event "Added"
network off
memory 512
)");
    EXPECT_EQ(failures, 0) << out.str();
    // Ten is the number of expect lines: commands that succeed, such as call, wait and press, are
    // not counted as passed.
    EXPECT_NE(out.str().find("10 passed, 0 failed"), std::string::npos) << out.str();
    EXPECT_FALSE(world.device().IsOnline());
    EXPECT_EQ(world.device().systemMemoryMB, 512);
}

TEST_F(ScenarioFixture, FailuresNameFileLineExpectedAndActual) {
    // Three ways to fail: an expectation that does not hold, a name not in the table, and a quoted
    // word for an op that takes an int. Unlike successful commands, failing ones are counted.
    int failures = Run("expect text Root/Label \"nope\"\nbogus command\ncall Root Counter.Add \"x\"\n");
    EXPECT_EQ(failures, 3);
    std::string o = out.str();
    EXPECT_NE(o.find("test.scn:1: FAILED"), std::string::npos) << o;
    EXPECT_NE(o.find("expected: \"nope\""), std::string::npos) << o;
    EXPECT_NE(o.find("test.scn:2: unknown command \"bogus\""), std::string::npos) << o;
    EXPECT_NE(o.find("test.scn:3: call Counter.Add: argument \"x\" is not an integer"), std::string::npos)
        << o;
    EXPECT_NE(o.find("0 passed, 3 failed"), std::string::npos) << o;
}

TEST_F(ScenarioFixture, TokensParseQuotedStringsAndValues) {
    std::vector<ScenarioLine> lines;
    std::string error;
    ASSERT_TRUE(ParseScenario("call A/B C.D 1 2.5 true \"two words\" Some/Path # c", lines, error));
    ASSERT_EQ(lines.size(), 1u);
    const auto& t = lines[0].tokens;
    // Call, two names, three plain values, the quoted text as one token, and the last path; the
    // part from # on is dropped.
    ASSERT_EQ(t.size(), 8u);
    // The type follows from how the token is written: 1 is an integer, 2.5 is not, true is a
    // boolean, and the quoted text and the path are strings.
    EXPECT_TRUE(TokenValue(t[3]).IsInt());
    EXPECT_FALSE(TokenValue(t[4]).IsInt());
    EXPECT_TRUE(TokenValue(t[5]).IsBool());
    EXPECT_EQ(TokenValue(t[6]).AsString(), "two words");
    EXPECT_EQ(TokenValue(t[7]).AsString(), "Some/Path");
    // A quote left open fails the whole parse, and the error counts lines from 1.
    EXPECT_FALSE(ParseScenario("expect text A \"open", lines, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ScenarioFixture, UnknownScenesFailTheCommand) {
    // The fixture never loads a build list, so neither the name nor the index can be found.
    EXPECT_EQ(Run("scene \"Nowhere\"\nscene 3\n"), 2);
    EXPECT_NE(out.str().find("no scene named \"Nowhere\" in the build list"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("no scene with build index 3"), std::string::npos) << out.str();
}

// Focus changes reach the components; the clock is set to a local time and moves only when told.
TEST_F(ScenarioFixture, FocusAndTheWallClock) {
    auto* recorder = world.CreateObject("Recorder")->AddComponent<FocusRecorder>();
    world.clock().SetLocalOffset(std::chrono::minutes(90));
    EXPECT_EQ(Run("focus lost\nfocus gained\nclock set 10:00\nwait 5\nclock advance 30.5\n"), 0) << out.str();
    EXPECT_EQ(recorder->seen, "-+");
    EXPECT_TRUE(world.device().focused);
    using namespace std::chrono;
    const auto local = world.clock().LocalNow();
    // Subtracting the day's own midnight leaves the time of day: 10:00 plus the 30.5 s advance.
    // The wait of 5 s adds nothing, or this would be 10:00:35.5.
    EXPECT_EQ(local - floor<days>(local), hours(10) + milliseconds(30500));
    EXPECT_EQ(world.clock().LocalNow() - world.clock().UtcNow(), minutes(90));

    // Run one at a time, so that each must fail by itself. 24:00 is past the last minute of a day,
    // and 9 has no minutes.
    const char* bad[] = {"focus",       "focus away",       "clock set 24:00",
                         "clock set 9", "clock advance -1", "clock"};
    for (const char* line : bad) EXPECT_EQ(Run(line), 1) << line;
    // The fixture's clock has been set by hand already, so a new world is needed to get one that
    // has not.
    World fresh;
    ScenarioRunner runner(fresh, out);
    EXPECT_EQ(runner.Run("clock advance 1\n"), 1);  // a clock that follows the system is not moved
}

TEST_F(ScenarioFixture, EventParametersCompareByName) {
    // In the second script 0.0012 is compared with 0.0013 and must fail, so a tolerance as wide as
    // 0.001 would be too loose here.
    EXPECT_EQ(Run("call Root Counter.Impression\n"
                  "expect event \"ad_impression\" ad_source == \"Sim Exchange\"\n"
                  "expect event \"ad_impression\" value == 0.0012\n"
                  "expect event \"ad_impression\" value > 0.001\n"
                  "expect event \"ad_impression\" count == 3\n"),
              0)
        << out.str();
    // Revenue-sized amounts compare tightly; a missing parameter or event fails.
    EXPECT_EQ(Run("call Root Counter.Impression\n"
                  "expect event \"ad_impression\" value == 0.0013\n"
                  "expect event \"ad_impression\" currency == \"USD\"\n"
                  "expect event \"other\" value == 1\n"),
              3);
    // The event does have this parameter, but a name without an operator and a value is no test
    // for presence.
    EXPECT_EQ(Run("expect event \"ad_impression\" value\n"), 1);  // usage
}

TEST_F(ScenarioFixture, AStoreNeedsAFileName) {
    EXPECT_EQ(Run("store \"\"\n"), 1);
    EXPECT_NE(out.str().find("store needs a file name (or memory)"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace engine
