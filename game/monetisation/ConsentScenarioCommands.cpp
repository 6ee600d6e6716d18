// Scenario commands for the simulated consent SDK; the grammar is in docs/scenarios.md ("Consent").
#include "engine/core/World.h"
#include "engine/scenario/Scenario.h"
#include "engine/scenario/ScenarioCommands.h"
#include "game/monetisation/ConsentServices.h"
#include "game/monetisation/MonetisationRegistry.h"

namespace game {

namespace {

using engine::ScenarioLine;
using engine::ScenarioRunner;

// Both usage texts begin with the seven characters "usage: ", which the registration below cuts
// off by count, so keep that prefix exact when editing either text.
constexpr const char* kConsentUsage =
    "usage: consent region eea|other | consent form available|none | consent error update|load|show "
    "\"MESSAGE\" | consent answer accept|decline";
constexpr const char* kExpectUsage = "usage: expect consent showing|none";

// Handles a line whose first token is the command itself, so t[1] is the setting and t[2] its
// value. Each branch checks its own token count and values, and whatever matches no branch falls
// through to the usage error at the end.
bool ConsentCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    // Must come before t[1] and t[2] are read; a line such as `consent region` has only two tokens
    // and stops here.
    if (t.size() < 3) return engine::CommandFail(error, kConsentUsage);
    engine::ConsentService& consent = runner.world().GetSystem<ConsentServices>().service();
    const std::string& what = t[1].text;
    const std::string& value = t[2].text;
    if (what == "region" && t.size() == 3 && (value == "eea" || value == "other")) {
        consent.SetRegion(value == "eea" ? engine::ConsentRegion::EEA : engine::ConsentRegion::Other);
        return true;
    }
    if (what == "form" && t.size() == 3 && (value == "available" || value == "none")) {
        consent.SetFormAvailable(value == "available");
        return true;
    }
    // The one form with a fourth token, the message. `consent error load "no network"` has four
    // tokens and queues the text "no network" for the load step; an unknown step word fails with
    // the usage text and queues nothing.
    if (what == "error" && t.size() == 4) {
        engine::ConsentStep step;
        if (value == "update")
            step = engine::ConsentStep::Update;
        else if (value == "load")
            step = engine::ConsentStep::Load;
        else if (value == "show")
            step = engine::ConsentStep::Show;
        else
            return engine::CommandFail(error, kConsentUsage);
        consent.FailNext(step, t[3].text);
        return true;
    }
    if (what == "answer" && t.size() == 3 && (value == "accept" || value == "decline")) {
        // Answer reports whether a form was there to take the answer. A script that answers too
        // early therefore fails on this line instead of passing unnoticed.
        const bool answered = consent.Answer(value == "accept" ? engine::ConsentAnswer::Accepted
                                                               : engine::ConsentAnswer::Declined);
        return answered || engine::CommandFail(error, "consent answer: no consent form is showing");
    }
    return engine::CommandFail(error, kConsentUsage);
}

// A malformed line is a command error, while a wrong state is a failed expectation: that goes to
// the runner with the wanted and the actual word, and the command itself still returns true.
bool ExpectConsent(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() != 3 || (t[2].text != "showing" && t[2].text != "none"))
        return engine::CommandFail(error, kExpectUsage);
    const bool showing = runner.world().GetSystem<ConsentServices>().service().IsFormShowing();
    runner.Expect(line, showing == (t[2].text == "showing"), t[2].text, showing ? "showing" : "none");
    return true;
}

}  // namespace

void RegisterConsentScenarioCommands() {
    // The static's initialiser runs once per process, so calling this function again adds no
    // duplicate commands.
    static const bool once = [] {
        const char* section = "Consent";
        // The usage texts above without their "usage: ", so the table and the messages agree.
        auto usage = [](const char* text) { return std::string(text).substr(7); };
        // The two numbers bound the arguments after the command name: `consent region eea` has
        // two, `consent error show "MESSAGE"` three. They match the token counts of 3 and 4 tested
        // in ConsentCommand.
        engine::ScenarioCommands::Add({"consent", usage(kConsentUsage),
                                       "script the simulated consent server and answer its form", 2, 3,
                                       ConsentCommand, section});
        // The name here is two words, so the single argument is the third token, which is why
        // ExpectConsent wants exactly three.
        engine::ScenarioCommands::Add({"expect consent", usage(kExpectUsage),
                                       "whether the consent form is on screen", 1, 1, ExpectConsent,
                                       section});
        return true;
    }();
    (void)once;
}

}  // namespace game
