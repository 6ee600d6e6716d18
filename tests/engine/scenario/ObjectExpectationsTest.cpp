// The expectations about an object's state and the records of what happened, each passing and
// failing on a small scene built in code.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scenario/Scenario.h"

namespace engine {
namespace {

// Both states loop, and the only way out of "Shut" is the "Open" trigger, so the door stays put
// until a case sets it. "Close" is declared but leads nowhere and is never set, which gives the
// trigger expectation something to fail on.
constexpr const char* kController = R"({
  "name": "door",
  "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Close", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Shut", "length": 1, "loop": true},
                                         {"name": "Opening", "length": 1, "loop": true}],
              "transitions": [{"from": "Shut", "to": "Opening", "conditions": [{"param": "Open"}]}]}]
})";

// Makes the records a game makes: an opened address and an ad revenue record.
class Reporter : public Component {
public:
    static constexpr std::string_view kTypeName = "Reporter";
    // Three different values, so components read in the wrong order would not compare equal.
    glm::vec3 offset{1, 2, 3};
    void Open(std::string url) { world().device().OpenURL(url); }
    // The network comes from the scenario while "Shop" is fixed, and the attribution cases look
    // for both, so an expectation can match more than one part of the record.
    void Revenue(std::string network) {
        world().attribution().TrackAdRevenue({network, "", "unit-1", "Shop", "USD", 0.01});
    }
    // One case switches the component off and on again, so this must stay callable while the
    // component is disabled.
    void Switch(bool on) { SetEnabled(on); }
    void Send(std::string name) { world().analytics().LogEvent(name); }
    // Scenario lines reach the component through these strings, as in "call Root Reporter.Open" or
    // "expect field Root Reporter.offset". A renamed entry needs the same change in the cases.
    static void Reflect(TypeBuilder<Reporter>& t) {
        t.Field("offset", &Reporter::offset)
            .Op("Open", &Reporter::Open)
            .Op("Revenue", &Reporter::Revenue)
            .Op("Send", &Reporter::Send)
            .Op("Switch", &Reporter::Switch);
    }
};

// Builds the scene anew for each test, but all cases inside one test share it, so what one case
// changes is still changed for the next.
struct ObjectExpectations : ::testing::Test {
    ObjectExpectations() {
        RegisterEngineComponents();
        RegisterEngineScenarioCommands();
        RegisterComponent<Reporter>();
        GameObject* root = world.CreateObject("Root");
        root->AddComponent<Reporter>();
        // A child of Root, which is why the cases write its path as "Root/Door".
        GameObject* door = world.CreateObject("Door", &root->transform());
        door->transform().SetPosition({4, 0, -2});
        // The rotation cases read this as a yaw of 90. Angles are compared around the circle: -268
        // is the same direction as 92, two degrees away and so within 3.
        door->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        door->AddComponent<Animator>()->SetController(AnimatorController::Parse(kController, "door").value);
        auto* speaker = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        // Silent until a case calls Play, so the first case about the speaker can expect it not to
        // be playing.
        speaker->playOnAwake = false;
        speaker->loop = true;
        speaker->clip = AudioClip::FromSamples("meow", 1000, 1, std::vector<int16_t>(1000, 100));
        // Has no clip, for the "none" form of the clip expectation.
        world.CreateObject("Silent")->AddComponent<AudioSource>();
        GameObject* effects = world.CreateObject("Effects");
        GameObject* sparks = world.CreateObject("Sparks", &effects->transform());
        auto* particles = sparks->AddComponent<ParticleSystem>();
        particles->loop = true;
        // These values are exact in binary floating point, so the cases can compare them with ==
        // and no tolerance.
        particles->color = Color(1, 0.5f, 0.25f, 1);
        // Hidden only after the component was added, and hiding stops the effect, so the cases
        // start with it inactive and not playing. They also show that `*` finds components on
        // inactive objects.
        sparks->SetActive(false);
        // Made before the scenario starts: the scenario must not see it.
        world.device().OpenURL("https://before.example");
        world.analytics().LogEvent("Before");
        world.StepFrames(1);
    }
    // Runs a script against the shared world and returns how many expectations or commands failed.
    // The output is cleared first, so it holds this run's text only. The runner is new each time,
    // and with it the point from which records count.
    int Run(const std::string& text) {
        out.str("");
        ScenarioRunner runner(world, out);
        runner.SetQuiet(true);
        return runner.Run(text, "obj.scn");
    }
    World world;
    std::ostringstream out;
};

// One script, with lines separated by newlines, and its exact number of failures. The message is
// looked at only when that number is not zero.
struct Case {
    const char* lines;
    int failures;
    const char* message;  // part of the output when it fails
};

// The order of the cases matters because they share one world. The "Shut" checks must come before
// the case that sets "Open", since nothing leads back. Other cases tidy up after themselves: the
// reporter is enabled again, the door is teleported back to 4 0 -2, and the sparks are hidden once
// more.
TEST_F(ObjectExpectations, EachExpectationPassesAndFails) {
    // Tolerances are distances: a door at y 0 passes for 0.05 within 0.1 and fails for 1 within
    // 0.5. After `*` the next word is taken as a component type, so "teleport * 1 2 3" looks for a
    // component called 1. A colour may be given without its alpha, but a vector needs all its
    // components.
    const Case cases[] = {
        {"expect enabled Root Reporter true\nexpect enabled * Reporter true", 0, ""},
        {"call Root Reporter.Switch false\nexpect enabled Root Reporter false\ncall Root Reporter.Switch "
         "true",
         0, ""},
        {"expect enabled Root Reporter false", 1, "actual:   true"},
        {"expect enabled Root Animator true", 1, "\"Root\" has no Animator"},
        {"expect anim Root/Door state \"Shut\"\nexpect anim * state \"Shut\"", 0, ""},
        {"expect anim Root/Door state \"Opening\"", 1, "actual:   state \"Shut\""},
        {"call Root/Door Animator.SetTrigger \"Open\"\nframes 1\nexpect anim * state \"Opening\"\n"
         "expect anim Root/Door trigger \"Open\"",
         0, ""},
        {"expect anim Root/Door trigger \"Close\"", 1, "no trigger set"},
        {"expect anim Root/Door smile \"x\"", 1, "usage: expect anim PATH state|trigger \"NAME\""},
        {"expect playing Speaker false\nexpect clip Speaker \"meow\"\nexpect clip Silent none", 0, ""},
        {"call Speaker AudioSource.Play\nexpect playing Speaker true\nexpect playing * AudioSource true", 0,
         ""},
        {"expect clip Speaker none", 1, "actual:   \"meow\""},
        {"expect clip * \"purr\"", 1, "expected: \"purr\""},
        {"expect playing Root true", 1, "has no AudioSource or ParticleSystem"},
        {"expect playing * ParticleSystem false\nexpect active * ParticleSystem false", 0, ""},
        {"active * ParticleSystem true\nexpect active Effects/Sparks true\nexpect playing * ParticleSystem "
         "true",
         0, ""},
        {"active Effects/Sparks false\nexpect active * ParticleSystem false", 0, ""},
        {"active * Nothing true", 1, "no Nothing in the active scene"},
        {"active Effects/Sparks maybe", 1, "usage: active PATH true|false"},
        {"expect position Root/Door 4 0 -2 within 0.01\nexpect position * Animator 4 0.05 -2 within 0.1", 0,
         ""},
        {"expect position Root/Door 4 1 -2 within 0.5", 1, "actual:   4 0 -2"},
        {"expect position Root/Door 4 0 -2", 1, "usage: expect position PATH X Y Z within D"},
        {"expect rotation Root/Door 90 within 0.5\nexpect rotation Root/Door -268 within 3", 0, ""},
        {"expect rotation Root/Door 0 within 10", 1, "actual:   yaw 90"},
        {"teleport * Animator 1 2 3\nexpect position Root/Door 1 2 3 within 0.001\nteleport Root/Door 4 0 -2",
         0, ""},
        {"teleport * 1 2 3", 1, "no 1 in the active scene"},
        {"tap *", 1, "`*` needs a component type"},
        {"expect field Root Reporter.offset == 1 2 3\nexpect field * Reporter.offset != 1 2 4\n"
         "expect field Root Reporter.offset == 1.05 2 3 within 0.1",
         0, ""},
        {"expect field Root Reporter.offset == 1 2 3.5", 1, "expected: == 1 2 3.5"},
        {"expect field Root Reporter.offset == 1 2", 1, "has 3 components, not 2"},
        {"expect field Root Reporter.offset < 1 2 3", 1, "compare with == or !="},
        {"expect field * ParticleSystem.color == 1 0.5 0.25 1\nexpect field * ParticleSystem.color == 1 0.5 "
         "0.25\n"
         "expect field * ParticleSystem.duration == 1.2 within 0.25",
         0, ""},
        {"expect field * ParticleSystem.color == 1 0.5 0.3 within 0.01", 1, "[1, 0.5, 0.25, 1]"},
        {"expect field * ParticleSystem.duration == 1 within x", 1, "'x' is not a number (within D)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A misspelt command counts as one failure, just like an expectation that does not hold,
        // so the usage cases also expect 1.
        EXPECT_EQ(Run(c.lines), c.failures) << out.str();
        if (c.failures) {
            // Prints the whole output when the text is not found, so the actual wording can be
            // compared with the table.
            EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
        }
    }
}

// Covers opened addresses, analytics events and attribution records, both in the form that wants a
// record and in the form that wants none.
TEST_F(ObjectExpectations, RecordsCountOnlySinceTheScenarioStartedAndHaveANegativeForm) {
    // The last case shows that counting restarts with every run: the case before it recorded
    // revenue for "M" in this same world, yet a new script finds "M" not recorded. For the same
    // reason each case that needs a record makes it in its own lines.
    const Case cases[] = {
        {"expect noopened \"https://before.example\"\nexpect noevent \"Before\"", 0, ""},
        {"call Root Reporter.Open \"https://shop.example\"\nexpect opened \"https://shop.example\"", 0, ""},
        {"expect opened \"https://before.example\"", 1, "expected: opened \"https://before.example\""},
        {"call Root Reporter.Open \"https://a.example\"\nexpect noopened \"https://a.example\"", 1,
         "actual:   opened"},
        {"call Root Reporter.Send \"Bought\"\nexpect event \"Bought\"\nexpect noevent \"Sold\"", 0, ""},
        {"call Root Reporter.Send \"Bought\"\nexpect noevent \"Bought\"", 1, "expected: no event \"Bought\""},
        {"call Root Reporter.Revenue \"M\"\nexpect attribution \"M\"\nexpect attribution \"Shop\"\n"
         "expect noattribution \"A\"",
         0, ""},
        {"expect attribution \"M\"", 1, "actual:   not recorded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(Run(c.lines), c.failures) << out.str();
        if (c.failures) {
            EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
        }
    }
}

}  // namespace
}  // namespace engine
