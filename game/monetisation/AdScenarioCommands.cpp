// Scenario commands for the ad networks and the remote configuration; the grammar is in
// docs/scenarios.md ("Ads and remote configuration").
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/services/ads/NetworkMErrors.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/MonetisationRegistry.h"

namespace game {

namespace {

using engine::ScenarioLine;
using engine::ScenarioRunner;

// The registration cuts the leading "usage: " off these texts by its length, so each of them must
// go on starting with exactly those characters.
constexpr const char* kAdsUsage =
    "usage: ads A|M interstitial|rewarded|banner|mrec|app-open fill|nofill|hang|error \"NAME\" | "
    "ads A|M FORMAT revenue USD [exact] | ads A|M delay SECONDS | ads A|M init | "
    "ads A|M init-mode manual|immediate | ads finish | ads close | ads click | ads click-view A|M UNIT | "
    "ads reward-twice | ads show-rewarded \"PREF\"";
constexpr const char* kConfigUsage =
    "usage: config FILE | config offline | config fail \"MESSAGE\" | config answer \"JSON\"";
constexpr const char* kExpectUsage =
    "usage: expect ads showing A|M interstitial|rewarded|app-open | expect ads none | "
    "expect ads view A|M UNIT visible|hidden|absent";

// Always returns false, so that a handler can set its message and give up in one `return
// Fail(...)`, or chain it after `||`.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Narrows the known formats to those that take the whole screen, since only such an ad can be the
// one `Showing` reports. An unknown word and a format that is not full-screen both give nullopt.
std::optional<engine::AdFormat> FullScreenFormat(const std::string& word) {
    const std::optional<engine::AdFormat> format = engine::ParseAdFormat(word);
    if (format && engine::IsFullScreen(*format)) return format;
    return std::nullopt;
}

// Handles "ads A|M FORMAT ...". The caller has checked that there are at least four tokens, so
// t[3] exists. The plain answers are written straight into the behaviour record of this network
// and format; whatever else follows is handed to the server's own command parser.
bool SetAnswer(engine::AdServerSim& server, engine::AdNetwork network, engine::AdFormat format,
               const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    engine::AdBehaviour& b = server.Behaviour(network, format);
    const std::string& answer = t[3].text;
    if (answer == "fill" && t.size() == 4) {
        b.answer = engine::LoadAnswer::Fill;
        // Sets the rate together with the answer, so a lower rate from an earlier command does not
        // linger. The other answers leave the rate as it was.
        b.fillRate = 1.0;
    } else if (answer == "nofill" && t.size() == 4) {
        b.answer = engine::LoadAnswer::NoFill;
    } else if (answer == "hang" && t.size() == 4) {
        b.answer = engine::LoadAnswer::Hang;
    } else if (answer == "error" && t.size() == 5) {
        // The two networks name errors differently: network M takes one of a fixed set of code
        // names, network A takes free text. The field that does not apply is cleared so that an
        // earlier error leaves nothing behind.
        if (network == engine::AdNetwork::M) {
            // Checked before anything is written, so an unknown code leaves the previous behaviour
            // in place.
            if (!engine::ParseNetworkMErrorCode(t[4].text))
                return Fail(error, "unknown network M error code \"" + t[4].text +
                                       "\" (NoFill, NetworkTimeout, ...)");
            b.errorName = t[4].text;
            b.errorMessage.clear();
        } else {
            b.errorName.clear();
            b.errorMessage = t[4].text;  // network A errors are a message
        }
        b.answer = engine::LoadAnswer::Error;
    } else {
        // The rest of the server's own script (revenue, display-fail, ...), as written.
        std::string script;
        // Starts at 1 to leave out the word "ads": `ads M interstitial revenue 0.05 exact` becomes
        // `M interstitial revenue 0.05 exact`. A known answer with the wrong number of words, such
        // as `fill` with an extra one, comes this way too and is judged by the server.
        for (size_t i = 1; i < t.size(); ++i) {
            std::string word = t[i].text;
            // The tokens have lost their quotes, so a quoted word gets them back, with inner
            // quotes escaped; otherwise a text with spaces would reach the server as several
            // words.
            if (t[i].quoted) {
                std::string escaped;
                for (char c : word) escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
                word = "\"" + escaped + "\"";
            }
            script += (i > 1 ? " " : "") + word;
        }
        const engine::CommandStatus status = server.Command(script);
        if (!status.ok) return Fail(error, status.message + " (" + kAdsUsage + ")");
    }
    return true;
}

// Success means that the request was made, not that a video was shown or a reward paid. A scenario
// learns the outcome from the number stored under `prefKey`, which goes up by one for each
// payment.
bool ShowRewarded(ScenarioRunner& runner, const std::string& prefKey, std::string& error) {
    Ads_Manager* ads = Ads_Manager::instance.Get();
    if (!ads) return Fail(error, "no Ads_Manager is alive");
    engine::World* world = &runner.world();
    // The reward adds 1 to the preference so the scenario can count payments.
    ads->ShowRewardedVideo(RewardUserDelegate(nullptr, [world, prefKey] {
        // The reward may come long after this function has returned, so the key is captured by
        // value and the world by pointer, not through the runner's reference.
        world->prefs().SetInt(prefKey, world->prefs().GetInt(prefKey, 0) + 1);
    }));
    return true;
}

// Tries the forms that start with a word of their own first, then reads the first word as a
// network. False means that the line could not be carried out, with the reason in `error`.
bool AdsCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() < 2) return Fail(error, kAdsUsage);
    engine::AdServerSim& server = runner.world().GetSystem<AdServices>().server();
    const std::string& first = t[1].text;
    if (t.size() == 2 && (first == "finish" || first == "close" || first == "click")) {
        // Each of these acts on the full-screen ad now showing and reports false when there is
        // none, which makes the scenario line fail instead of passing unnoticed.
        const bool done = first == "finish"  ? server.FinishShowing()
                          : first == "close" ? server.CloseShowing()
                                             : server.ClickShowing();
        return done || Fail(error, "ads " + first + ": no full-screen ad is showing");
    }
    if (first == "click-view") {
        // The count is tested before t[2] is read; a wrong count and an unknown network end in the
        // same usage message.
        const std::optional<engine::AdNetwork> network =
            t.size() == 4 ? engine::ParseAdNetwork(t[2].text) : std::nullopt;
        if (!network) return Fail(error, "usage: ads click-view A|M UNIT");
        return server.ClickView(*network, t[3].text) ||
               Fail(error,
                    "ads click-view: network " + t[2].text + " has no view for unit \"" + t[3].text + "\"");
    }
    if (t.size() == 2 && first == "reward-twice") {
        server.SetRewardTwice();
        return true;
    }
    if (t.size() == 3 && first == "show-rewarded") return ShowRewarded(runner, t[2].text, error);

    const std::optional<engine::AdNetwork> network = engine::ParseAdNetwork(first);
    // From here on the line must name a network and at least one more word, which makes t[2] valid
    // below.
    if (!network || t.size() < 3) return Fail(error, kAdsUsage);
    const std::string& what = t[2].text;
    if (what == "init" && t.size() == 3) {
        server.CompleteInit(*network);
        return true;
    }
    if (what == "init-mode" && t.size() == 4 && (t[3].text == "manual" || t[3].text == "immediate")) {
        server.SetInitMode(*network,
                           t[3].text == "manual" ? engine::InitMode::Manual : engine::InitMode::Immediate);
        return true;
    }
    if (what == "delay" && t.size() == 4) {
        double seconds = 0;
        if (!engine::ParseNumber(t[3].text, seconds, error, "ads delay SECONDS", 0)) return false;
        // Sets the delay for all formats of this network, leaving the other network alone. The
        // cast relies on the formats being numbered from 0 without gaps.
        for (int f = 0; f < engine::kAdFormatCount; ++f)
            server.Behaviour(*network, engine::AdFormat(f)).loadDelay = seconds;
        return true;
    }
    const std::optional<engine::AdFormat> format = engine::ParseAdFormat(what);
    // At least four tokens are needed because SetAnswer reads t[3] without a check of its own.
    if (!format || t.size() < 4) return Fail(error, kAdsUsage);
    return SetAnswer(server, *network, *format, line, error);
}

// Each form decides how the next fetch answers. Keywords count only when unquoted, so `config
// offline` cuts the connection while `config "offline"` names a file called offline.
bool ConfigCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() < 2) return Fail(error, kConfigUsage);
    engine::RemoteConfigService& config = runner.world().GetSystem<AdServices>().remoteConfig();
    if (t.size() == 2 && !t[1].quoted && t[1].text == "offline") {
        config.SetNextFetchOffline();
        return true;
    }
    if (t.size() == 3 && !t[1].quoted && t[1].text == "fail") {
        config.SetNextFetchFailure(t[2].text);
        return true;
    }
    if (t.size() == 3 && !t[1].quoted && t[1].text == "answer") {
        config.SetNextFetchAnswer(t[2].text);  // a recorded session's answer, checked like any other
        return true;
    }
    // An unquoted `fail` on its own is kept from being taken as a file name, so that forgetting
    // the message gives the usage text.
    if (t.size() == 2 && (t[1].quoted || t[1].text != "fail")) {
        config.SetNextFetchFile(t[1].text);  // relative to the content folder
        return true;
    }
    return Fail(error, kConfigUsage);
}

// Builds the actual value for the report in the same shape as the expected one, such as "showing M
// rewarded"; null means that no full-screen ad is up.
std::string Describe(const engine::ShowingAd* ad) {
    if (!ad) return "none";
    return std::string("showing ") + engine::AdNetworkName(ad->network) + " " +
           engine::AdFormatName(ad->format);
}

// A view is visible when its ad has loaded and it is on screen; hidden when it exists otherwise.
bool ExpectView(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    // ExpectAds calls this only with six tokens, so t[3] to t[5] exist.
    const auto& t = line.tokens;
    const std::optional<engine::AdNetwork> network = engine::ParseAdNetwork(t[3].text);
    const std::string& want = t[5].text;
    if (!network || (want != "visible" && want != "hidden" && want != "absent"))
        return Fail(error, kExpectUsage);
    const engine::AdServerSim& server = runner.world().GetSystem<AdServices>().server();
    // Stays "absent" unless a view of this network and unit is found; the first match decides and
    // ends the search.
    std::string actual = "absent";
    for (int i = 0; i < server.ViewCount(); ++i) {
        const engine::AdViewRecord& v = server.ViewAt(i);
        if (v.network != *network || v.unitId != t[4].text) continue;
        actual = v.loaded && v.visible ? "visible" : "hidden";
        break;
    }
    // A view in the wrong state is recorded through the runner and still returns true; false is
    // kept for lines that cannot be understood.
    runner.Expect(line, actual == want, want, actual);
    return true;
}

// Chooses the form by token count and keyword. As with the views, a misspelt line returns false,
// while an expectation that is not met goes to the runner and returns true.
bool ExpectAds(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    const engine::ShowingAd* showing = runner.world().GetSystem<AdServices>().server().Showing();
    if (t.size() == 3 && t[2].text == "none") {
        runner.Expect(line, showing == nullptr, "none", Describe(showing));
        return true;
    }
    if (t.size() == 6 && t[2].text == "view") return ExpectView(runner, line, error);
    if (t.size() != 5 || t[2].text != "showing") return Fail(error, kExpectUsage);
    const std::optional<engine::AdNetwork> network = engine::ParseAdNetwork(t[3].text);
    const std::optional<engine::AdFormat> format = FullScreenFormat(t[4].text);
    if (!network || !format) return Fail(error, kExpectUsage);
    // `showing` is tested first because it is null while no full-screen ad is up.
    const bool ok = showing && showing->network == *network && showing->format == *format;
    runner.Expect(line, ok, "showing " + t[3].text + " " + t[4].text, Describe(showing));
    return true;
}

}  // namespace

void RegisterAdScenarioCommands() {
    // The initialiser of a local static runs once, so calling this function again does not add the
    // commands twice.
    static const bool once = [] {
        const char* section = "Ads and remote configuration";
        // The usage texts above without their "usage: ", so the table and the messages agree.
        auto usage = [](const char* text) { return std::string(text).substr(7); };
        // The two numbers fit the shortest and longest forms after the command name: `finish` is
        // one word, while `A interstitial revenue 0.05 exact` is five.
        engine::ScenarioCommands::Add({"ads", usage(kAdsUsage),
                                       "script the simulated ad networks and show a rewarded video", 1, 5,
                                       AdsCommand, section});
        engine::ScenarioCommands::Add({"config", usage(kConfigUsage),
                                       "how the next remote configuration fetch answers", 1, 2, ConfigCommand,
                                       section});
        engine::ScenarioCommands::Add({"expect ads", usage(kExpectUsage),
                                       "which full-screen ad is showing, whether a banner view shows", 1, 4,
                                       ExpectAds, section});
        return true;
    }();
    (void)once;
}

}  // namespace game
