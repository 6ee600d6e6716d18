#include "engine/scenario/DeviceScenarioCommands.h"

#include <optional>

#include "engine/scenario/Scenario.h"
#include "engine/services/Device.h"

namespace engine {

namespace {

constexpr const char* kIntentUsage = "usage: expect intent email|share|wifi [\"TEXT\"]";

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

std::optional<IntentKind> ParseIntentKind(const std::string& word) {
    for (IntentKind kind : {IntentKind::Email, IntentKind::Share, IntentKind::NetworkSettings})
        if (word == IntentKindName(kind)) return kind;
    return std::nullopt;
}

// Records count from the world's start: a scenario runs in a fresh world.
bool ExpectUrl(ScenarioRunner& runner, const ScenarioLine& line, bool wanted, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() != 3)
        return Fail(error, std::string("usage: expect ") + (wanted ? "url" : "nourl") + " \"ADDRESS\"");
    const std::vector<std::string>& opened = runner.world().device().openedUrls;
    bool found = false;
    for (const std::string& url : opened) found = found || url == t[2].text;
    std::string actual = opened.empty() ? "nothing opened" : "opened";
    for (const std::string& url : opened) actual += " \"" + url + "\"";
    runner.Expect(line, found == wanted, (wanted ? "opened \"" : "not opened \"") + t[2].text + "\"", actual);
    return true;
}

bool ExpectIntent(ScenarioRunner& runner, const ScenarioLine& line, bool wanted, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() < 3 || t.size() > 4) return Fail(error, kIntentUsage);
    const std::optional<IntentKind> kind = ParseIntentKind(t[2].text);
    if (!kind) return Fail(error, kIntentUsage);
    const std::string needle = t.size() == 4 ? t[3].text : std::string();
    bool found = false;
    std::string actual;
    for (const IntentRecord& intent : runner.world().device().intents) {
        if (intent.kind != *kind) continue;
        found = found || intent.Mentions(needle);
        actual += std::string(actual.empty() ? "" : ", ") + IntentKindName(intent.kind) + " \"" +
                  (intent.uri.empty() ? intent.text : intent.uri) + "\"";
    }
    if (actual.empty()) actual = std::string("no ") + t[2].text + " intent";
    std::string expected = (wanted ? "" : "no ") + t[2].text + " intent";
    if (!needle.empty()) expected += " carrying \"" + needle + "\"";
    runner.Expect(line, found == wanted, expected, actual);
    return true;
}

bool ExpectNotice(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() != 3) return Fail(error, "usage: expect notice \"SUBSTRING\"");
    bool found = false;
    std::string actual;
    for (const std::string& notice : runner.world().device().notices) {
        found = found || notice.find(t[2].text) != std::string::npos;
        actual += " \"" + notice + "\"";
    }
    runner.Expect(line, found, "a notice containing \"" + t[2].text + "\"",
                  actual.empty() ? "no notice" : actual);
    return true;
}

bool DeviceCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() != 3 || t[1].text != "opener" || (t[2].text != "fail" && t[2].text != "ok"))
        return Fail(error, "usage: device opener fail|ok");
    DevicePlatform& platform = runner.world().device().platform;
    if (t[2].text == "fail")
        platform.openAddress = [](const std::string&) { return false; };
    else
        platform.openAddress = nullptr;
    return true;
}

}  // namespace

void RegisterDeviceScenarioCommands() {
    ScenarioRunner::AddCommand("expect url", [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) {
        return ExpectUrl(r, l, true, e);
    });
    ScenarioRunner::AddCommand("expect nourl", [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) {
        return ExpectUrl(r, l, false, e);
    });
    ScenarioRunner::AddCommand("expect intent", [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) {
        return ExpectIntent(r, l, true, e);
    });
    ScenarioRunner::AddCommand("expect nointent",
                               [](ScenarioRunner& r, const ScenarioLine& l, std::string& e) {
                                   return ExpectIntent(r, l, false, e);
                               });
    ScenarioRunner::AddCommand("expect notice", ExpectNotice);
    ScenarioRunner::AddCommand("device", DeviceCommand);
}

}  // namespace engine
