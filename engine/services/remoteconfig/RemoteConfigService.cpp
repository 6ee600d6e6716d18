/*
 * Runs remote configuration for the game thread: it queues fetches, lets one at a time go to the
 * fetcher and publishes each outcome from Pump. Initialisation works in a similar way, with its
 * result computed at once and delivered later. The SetNext calls script one coming fetch or
 * initialisation, and FetchConfigs or InitializeServices uses that script up. Pump must be called
 * repeatedly, since a finished fetch keeps the fetcher busy until Pump takes its outcome.
 */
#include "engine/services/remoteconfig/RemoteConfigService.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Tokenizer.h"

namespace engine {

namespace {
constexpr double kDefaultTimeoutSeconds = 5.0;
}

RemoteConfigService::RemoteConfigService(RemoteConfigSettings settings) : settings_(std::move(settings)) {
    // Negating the comparison also catches NaN, which is not greater than anything; isfinite then
    // catches infinity.
    if (!(settings_.timeoutSeconds > 0) || !std::isfinite(settings_.timeoutSeconds)) {
        Log::Warning("RemoteConfigService: the fetch time-out must be a positive number of seconds; using 5");
        settings_.timeoutSeconds = kDefaultTimeoutSeconds;
    }
    if (settings_.maxAnswerBytes == 0) settings_.maxAnswerBytes = RemoteConfigSettings().maxAnswerBytes;
}

// Calls made before the next Pump share one delivery: each waiting callback gets the result of the
// last call.
void RemoteConfigService::InitializeServices(std::function<void(const Status&)> onDone) {
    if (onDone) initWaiting_.push_back(std::move(onDone));
    Status result;
    if (!nextInitFailure_.empty()) {
        result = Status::Fail(std::move(nextInitFailure_));
        nextInitFailure_.clear();
    } else if (Status address = CheckConfigAddress(settings_.address); !address.ok) {
        result = std::move(address);
    } else if (!settings_.cachePath.empty()) {
        const std::filesystem::path folder = std::filesystem::path(settings_.cachePath).parent_path();
        std::error_code ec;
        // create_directories also returns false when the folder already exists, so only a set ec
        // means failure.
        if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec)
            result = Status::Fail("cannot create the cache folder " + folder.string() + ": " + ec.message());
    }
    initResult_ = std::move(result);
    initDue_ = true;
}

void RemoteConfigService::FetchConfigs(const ConfigAttributes& userAttributes,
                                       const ConfigAttributes& appAttributes) {
    ConfigFetchJob job;
    job.address = settings_.address;
    job.cachePath = settings_.cachePath;
    job.baseDir = settings_.baseDir;
    job.timeoutSeconds = settings_.timeoutSeconds;
    job.maxAnswerBytes = settings_.maxAnswerBytes;
    job.userAttributes = userAttributes.values;
    job.appAttributes = appAttributes.values;
    switch (nextFetch_) {
        case Override::None:
            break;
        case Override::File:
            job.address = "file://" + nextFetchArgument_;
            break;
        case Override::Offline:
            job.source = ConfigFetchJob::Source::Offline;
            break;
        case Override::Fail:
            job.source = ConfigFetchJob::Source::Fail;
            job.failMessage = nextFetchArgument_;
            break;
        case Override::Answer:
            job.source = ConfigFetchJob::Source::Answer;
            job.answer = nextFetchArgument_;
            break;
    }
    // The script is used up when the fetch is requested, not when it starts, so it sticks to this
    // job even if others are queued ahead.
    nextFetch_ = Override::None;
    nextFetchArgument_.clear();
    // Scripted failures and answers keep their source. Whatever would still be read from an
    // address, a file address included, goes offline.
    if (!reachable_ && job.source == ConfigFetchJob::Source::Address)
        job.source = ConfigFetchJob::Source::Offline;
    queued_.push_back(std::move(job));
    StartNext();
}

void RemoteConfigService::StartNext() {
    if (fetcher_.Busy() || queued_.empty()) return;
    ConfigFetchJob job = std::move(queued_.front());
    queued_.erase(queued_.begin());
    fetcher_.Start(std::move(job));
}

void RemoteConfigService::Pump() {
    if (initDue_) {
        // The flag and the list are cleared before the callbacks run, so a callback that
        // initialises again is served by the next Pump. The local copy of the result keeps the
        // rest of this round unaffected.
        initDue_ = false;
        initialized_ = initResult_.ok;
        auto waiting = std::move(initWaiting_);
        initWaiting_.clear();
        const Status result = initResult_;
        for (auto& callback : waiting) callback(result);
    }
    if (settings_.waitInPump) fetcher_.Wait();
    ConfigFetchOutcome outcome;
    if (fetcher_.TakeOutcome(outcome)) {
        for (const LogLine& line : outcome.log) Log::Write(line.level, line.text);
        // Values are replaced whole, not merged: a key missing from the new outcome reads as its
        // default afterwards, even if an earlier fetch had it.
        values_ = std::move(outcome.values);
        origin_ = outcome.origin;
        // The next queued fetch starts before the handlers run, so one they request waits behind it.
        StartNext();
        onFetchCompleted.Raise(ConfigFetchResponse{origin_, outcome.error, values_});
    }
    StartNext();
}

void RemoteConfigService::SetNextFetchFile(std::string path) {
    std::filesystem::path p(path);
    if (p.is_relative() && !settings_.baseDir.empty()) p = std::filesystem::path(settings_.baseDir) / p;
    nextFetch_ = Override::File;
    nextFetchArgument_ = p.string();
}

void RemoteConfigService::SetNextFetchOffline() {
    // One slot holds the script for a fetch, so a later SetNextFetch call replaces an earlier one
    // that has not been used.
    nextFetch_ = Override::Offline;
    nextFetchArgument_.clear();
}

void RemoteConfigService::SetNextFetchFailure(std::string message) {
    nextFetch_ = Override::Fail;
    // An empty message would leave the outcome's error empty, which reads as success.
    nextFetchArgument_ = message.empty() ? "the fetch failed" : std::move(message);
}

void RemoteConfigService::SetNextFetchAnswer(std::string json) {
    nextFetch_ = Override::Answer;
    nextFetchArgument_ = std::move(json);
}

void RemoteConfigService::SetNextInitFailure(std::string message) {
    // Empty means that no failure is scripted, so a blank message needs a text to take effect.
    nextInitFailure_ = message.empty() ? "initialisation failed" : std::move(message);
}

CommandStatus RemoteConfigService::Command(std::string_view line) {
    std::vector<std::string> w;
    std::string error;
    if (!TokenizeWords(line, w, error)) return {false, "unterminated quote in '" + std::string(line) + "'"};
    auto fail = [&](std::string message) { return CommandStatus{false, std::move(message)}; };
    if (w.empty()) return fail("empty remote configuration command");
    if (w[0] == "next-fetch" && w.size() == 3 && w[1] == "file") {
        SetNextFetchFile(w[2]);
        return {};
    }
    if (w[0] == "next-fetch" && w.size() == 2 && w[1] == "offline") {
        SetNextFetchOffline();
        return {};
    }
    // Word counts are exact, so a message with spaces must be quoted to stay one word.
    if (w[0] == "next-fetch" && w.size() == 3 && w[1] == "fail") {
        SetNextFetchFailure(w[2]);
        return {};
    }
    if (w[0] == "init-fail" && w.size() == 2) {
        SetNextInitFailure(w[1]);
        return {};
    }
    if (w[0] == "reachable" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
        SetReachable(w[1] == "on");
        return {};
    }
    return fail("unknown remote configuration command '" + std::string(line) +
                "' (next-fetch file PATH | next-fetch offline | next-fetch fail \"MESSAGE\" | init-fail "
                "\"MESSAGE\" | "
                "reachable on|off)");
}

}  // namespace engine
