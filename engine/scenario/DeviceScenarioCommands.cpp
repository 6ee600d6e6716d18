/*
 * Lets a scenario check what the game handed to the phone's system, and make the opening of
 * addresses fail on purpose. Both intent expectations use one scan over the intents recorded on
 * the world's device, told apart by a flag, and report through runner.Expect. The `device` command
 * swaps a callback on that same device, so it has to come before the step that opens an address.
 * Notices are checked through the shared record table.
 */
#include "engine/scenario/DeviceScenarioCommands.h"

#include <optional>

#include "engine/scenario/Scenario.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/services/Device.h"

namespace engine {

namespace {

constexpr const char* kSection = "Device";
constexpr const char* kIntentUsage = "expect intent email|share|wifi [\"TEXT\"]";
constexpr const char* kNoIntentUsage = "expect nointent email|share|wifi [\"TEXT\"]";
constexpr const char* kDeviceUsage = "device opener fail|ok";

// The words come from IntentKindName, so scenarios and messages spell them alike. A new kind must
// be added to this list before a scenario can name it.
std::optional<IntentKind> ParseIntentKind(const std::string& word) {
    for (IntentKind kind : {IntentKind::Email, IntentKind::Share, IntentKind::NetworkSettings})
        if (word == IntentKindName(kind)) return kind;
    return std::nullopt;
}

// Intents count from the world's start: a scenario runs in a fresh world.
bool ExpectIntent(ScenarioRunner& runner, const ScenarioLine& line, bool wanted, std::string& error) {
    const auto& t = line.tokens;
    const std::optional<IntentKind> kind = ParseIntentKind(t[2].text);
    if (!kind) return CommandFail(error, std::string("usage: ") + (wanted ? kIntentUsage : kNoIntentUsage));
    // Leaving TEXT out is the same as writing an empty string, and the expected text then has no
    // "carrying" part.
    const std::string needle = t.size() == 4 ? t[3].text : std::string();
    bool found = false;
    std::string actual;
    for (const IntentRecord& intent : runner.world().device().intents) {
        if (intent.kind != *kind) continue;
        // The loop goes on after a match so that `actual` lists all intents of this kind, which
        // shows what was sent when the expectation fails.
        found = found || intent.Mentions(needle);
        actual += std::string(actual.empty() ? "" : ", ") + IntentKindName(intent.kind) + " \"" +
                  (intent.uri.empty() ? intent.text : intent.uri) + "\"";
    }
    // Says plainly that nothing of this kind was sent, instead of reporting an empty value.
    if (actual.empty()) actual = std::string("no ") + t[2].text + " intent";
    std::string expected = (wanted ? "" : "no ") + t[2].text + " intent";
    if (!needle.empty()) expected += " carrying \"" + needle + "\"";
    // One comparison serves both forms: `nointent` passes wanted as false, so it holds only when
    // no intent matched.
    runner.Expect(line, found == wanted, expected, actual);
    return true;
}

bool DeviceCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t[1].text != "opener" || (t[2].text != "fail" && t[2].text != "ok"))
        return CommandFail(error, std::string("usage: ") + kDeviceUsage);
    DevicePlatform& platform = runner.world().device().platform;
    // The replacement refuses every address and stays in place until `device opener ok` clears the
    // callback.
    if (t[2].text == "fail")
        platform.openAddress = [](const std::string&) { return false; };
    else
        platform.openAddress = nullptr;
    return true;
}

}  // namespace

void RegisterDeviceScenarioCommands() {
    // Runs the registration once per process, so a repeated call adds no duplicates.
    static const bool once = [] {
        ScenarioCommands::Add(
            {"expect intent", kIntentUsage,
             "an intent of that kind was handed to the system, with TEXT in one of its parts", 1, 2,
             [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) {
                 return ExpectIntent(r, l, true, e);
             },
             kSection});
        ScenarioCommands::Add({"expect nointent", kNoIntentUsage, "no such intent was handed to the system",
                               1, 2,
                               [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) {
                                   return ExpectIntent(r, l, false, e);
                               },
                               kSection});
        ScenarioCommands::Add({"device", kDeviceUsage,
                               "the system's opener (browser, mail app) fails from now on / works again", 2,
                               2, DeviceCommand, kSection});
        // This one entry supplies both the positive and the negative expectation, and it matches
        // any part of a notice's text.
        AddScenarioRecordKind(
            {"notice", "\"SUBSTRING\"", "a notice (the phone's toast) containing it was shown",
             "no notice containing it was shown", "a notice containing", "no notice containing", "shown",
             "not shown", [](World& w) { return w.device().notices.size(); },
             [](World& w, size_t i, const std::string& text) {
                 return w.device().notices[i].find(text) != std::string::npos;
             }});
        return true;
    }();
    (void)once;
}

}  // namespace engine
