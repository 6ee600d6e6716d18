// The script language of the simulated ad server; the grammar is in docs/services.md.
#include "engine/core/Log.h"
#include "engine/core/Tokenizer.h"
#include "engine/services/ads/AdServerSim.h"
#include "engine/services/ads/CommandLine.h"
#include "engine/services/ads/NetworkMErrors.h"

namespace engine {

namespace {

// Lets a rejected command be answered in one return statement, with the message moved into the
// status.
CommandStatus Fail(std::string message) {
    return {false, std::move(message)};
}

// Network M errors are named by code (an optional message may follow); network A errors are a message.
CommandStatus ReadError(AdNetwork network, const std::vector<std::string>& w, size_t at, std::string& name,
                        std::string& message, bool required) {
    // Both outputs start empty, so a new error given without a message does not keep the text of
    // an earlier one; the fields passed in come from a copy of the current behaviour and may still
    // hold it.
    name.clear();
    message.clear();
    if (at >= w.size()) {
        // `at` must be at least 1, because the answer quotes the word before it: for `A banner
        // error`, `at` is 3 and w[2] is 'error'.
        if (required) return Fail("'" + w[at - 1] + "' needs an error");
        return {};
    }
    if (network == AdNetwork::M) {
        // The code is checked while the command is read, so a misspelt one is refused here and not
        // stored for a later load.
        if (!ParseNetworkMErrorCode(w[at])) return Fail("unknown network M error code '" + w[at] + "'");
        name = w[at];
        if (at + 1 < w.size()) message = w[at + 1];
        if (at + 2 < w.size()) return Fail("unexpected '" + w[at + 2] + "'");
    } else {
        message = w[at];
        if (at + 1 < w.size()) return Fail("unexpected '" + w[at + 1] + "' (quote a message with spaces)");
    }
    return {};
}

}  // namespace

// Runs one script line. Server-wide words are tried first, then a network with its own action, and
// last a network, a format and an action that edits the behaviour of that pair. A branch that
// matches returns, so its word never reaches the parsers below it.
CommandStatus AdServerSim::Command(std::string_view line) {
    std::vector<std::string> w;
    std::string error;
    if (!TokenizeWords(line, w, error)) return Fail("unterminated quote in '" + std::string(line) + "'");
    if (w.empty()) return Fail("empty ad server command");

    // The count includes the command word itself: `reachable on` is 2 words and `M init-mode
    // manual` is 3.
    auto expectCount = [&](size_t n) -> CommandStatus {
        if (w.size() != n)
            return Fail("'" + std::string(line) + "': expected " + std::to_string(n) + " words");
        return {};
    };

    if (w[0] == "finish" || w[0] == "close" || w[0] == "click" || w[0] == "reward-twice") {
        if (auto s = expectCount(1); !s.ok) return s;
        // This command succeeds whether or not an ad is showing; the other three fail when their
        // call returns false.
        if (w[0] == "reward-twice") {
            SetRewardTwice();
            return {};
        }
        const bool done = w[0] == "finish"  ? FinishShowing()
                          : w[0] == "close" ? CloseShowing()
                                            : ClickShowing();
        return done ? CommandStatus{} : Fail("'" + w[0] + "': no ad is showing");
    }
    if (w[0] == "reachable") {
        if (auto s = expectCount(2); !s.ok) return s;
        if (w[1] != "on" && w[1] != "off") return Fail("'reachable' takes on or off");
        SetReachable(w[1] == "on");
        return {};
    }

    const std::optional<AdNetwork> network = ParseAdNetwork(w[0]);
    if (!network) return Fail("unknown ad server command or network '" + w[0] + "' (networks are A and M)");
    if (w.size() < 2) return Fail("'" + w[0] + "' needs a format or an action");

    if (w[1] == "init") {
        if (auto s = expectCount(2); !s.ok) return s;
        // An `init` that finds nothing waiting is logged but still answers ok, so it does not
        // count as a script error.
        if (!CompleteInit(*network))
            Log::Info(std::string("AdServerSim: network ") + w[0] + " had no initialisation waiting");
        return {};
    }
    if (w[1] == "init-mode") {
        if (auto s = expectCount(3); !s.ok) return s;
        if (w[2] == "immediate")
            SetInitMode(*network, InitMode::Immediate);
        else if (w[2] == "manual")
            SetInitMode(*network, InitMode::Manual);
        else
            return Fail("'init-mode' takes immediate or manual");
        return {};
    }
    if (w[1] == "click-view") {
        if (auto s = expectCount(3); !s.ok) return s;
        return ClickView(*network, w[2]) ? CommandStatus{} : Fail("no view for unit '" + w[2] + "'");
    }

    // From here on the second word must be a format. That is why `init`, `init-mode` and
    // `click-view` are matched above: here they would be refused as unknown formats.
    std::vector<AdFormat> formats;
    if (w[1] == "all") {
        // The cast relies on the formats being numbered from 0 without gaps.
        for (int i = 0; i < kAdFormatCount; ++i) formats.push_back(AdFormat(i));
    } else if (auto format = ParseAdFormat(w[1])) {
        formats.push_back(*format);
    } else {
        return Fail("unknown ad format '" + w[1] +
                    "' (interstitial, rewarded, banner, mrec, app-open or all)");
    }
    if (w.size() < 3) return Fail("'" + std::string(line) + "' needs an action");
    const std::string& action = w[2];

    // Parse into a copy first so that a bad command changes nothing.
    std::vector<AdBehaviour> changed;
    for (AdFormat f : formats) changed.push_back(Behaviour(*network, f));
    // The arguments are parsed again for each format. With `all` the five passes read the same
    // words, so a bad argument already returns in the first pass, before the write-back.
    for (AdBehaviour& b : changed) {
        if (action == "fill") {
            // A bare `fill` sets the rate back to 1: after `A banner fill 0.3`, the line `A banner
            // fill` does not keep 0.3.
            double rate = 1.0;
            if (w.size() > 4) return Fail("'fill' takes at most a fill rate");
            if (w.size() == 4 && !ParseNumber(w[3], rate, error, "a fill rate", 0, 1))
                return Fail("fill rate '" + w[3] + "' is not a number from 0 to 1");
            b.answer = LoadAnswer::Fill;
            b.fillRate = rate;
        } else if (action == "nofill" || action == "hang") {
            if (auto s = expectCount(3); !s.ok) return s;
            b.answer = action == "nofill" ? LoadAnswer::NoFill : LoadAnswer::Hang;
        } else if (action == "error") {
            if (auto s = ReadError(*network, w, 3, b.errorName, b.errorMessage, true); !s.ok) return s;
            b.answer = LoadAnswer::Error;
        } else if (action == "delay") {
            double seconds = 0;
            // The word count is tested first, so w[3] is read only when it exists.
            if (w.size() != 4 || !ParseNumber(w[3], seconds, error, "seconds", 0))
                return Fail("'delay' takes a number of seconds >= 0");
            b.loadDelay = seconds;
        } else if (action == "reward-after-close") {
            double seconds = 0;
            if (w.size() != 4 || !ParseNumber(w[3], seconds, error, "seconds", 0))
                return Fail("'reward-after-close' takes a number of seconds >= 0");
            // Zero still means after the closing event. Only a negative value puts the reward
            // first, which is why `reward-first` stores -1.
            b.rewardAfterClose = seconds;
        } else if (action == "reward-first") {
            if (auto s = expectCount(3); !s.ok) return s;
            b.rewardAfterClose = -1.0;
        } else if (action == "revenue") {
            double usd = 0;
            if (w.size() != 4 || !ParseNumber(w[3], usd, error, "USD", 0))
                return Fail("'revenue' takes a USD amount >= 0");
            b.revenueUsd = usd;
        } else if (action == "display-fail") {
            // The error is optional here: `M rewarded display-fail` clears any earlier name and
            // message and still makes shows fail.
            if (auto s = ReadError(*network, w, 3, b.displayErrorName, b.displayErrorMessage, false); !s.ok)
                return s;
            b.displayFails = true;
        } else if (action == "display-ok") {
            if (auto s = expectCount(3); !s.ok) return s;
            b.displayFails = false;
        } else {
            return Fail("unknown ad server action '" + action + "'");
        }
    }
    // `changed` was filled in the order of `formats`, so index i means the same format in both.
    for (size_t i = 0; i < formats.size(); ++i) Behaviour(*network, formats[i]) = changed[i];
    return {};
}

}  // namespace engine
