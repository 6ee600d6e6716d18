// ConfigFetcher: one remote configuration fetch on a worker thread, so that a slow or silent server
// never holds up a frame. The worker fetches the answer (http://, https:// through libcurl, or
// file://), checks that it is a JSON object, stores a good answer in the cache file and otherwise
// answers from the cache, or with no values at all. The game thread polls for the outcome; log lines
// are carried back with it because the platform log belongs to the game thread.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/remoteconfig/ConfigValues.h"

namespace engine {

struct ConfigFetchJob {
    enum class Source {
        Address,  // fetch `address`
        Offline,  // the device is offline: the cache answers
        Fail,     // fail at once with `failMessage` (scripted)
        Answer,   // `answer` is the server's answer (scripted: a recorded session's)
    };
    Source source = Source::Address;
    std::string address;  // http://, https:// or file://
    std::string failMessage;
    std::string answer;
    std::string cachePath;  // "" = no cache
    std::string baseDir;    // file:// paths that are not absolute are relative to it
    double timeoutSeconds = 5.0;
    size_t maxAnswerBytes = 1 << 20;
    // Sent with an http(s) fetch as query parameters "user.<name>" and "app.<name>".
    std::vector<std::pair<std::string, std::string>> userAttributes;
    std::vector<std::pair<std::string, std::string>> appAttributes;
};

struct ConfigFetchOutcome {
    ConfigOrigin origin = ConfigOrigin::Default;
    ConfigValues values;
    std::string error;  // why the remote values were not used; "" when they were
    std::vector<LogLine> log;
};

// Runs a job on the calling thread. `cancel` aborts a transfer in progress.
ConfigFetchOutcome RunConfigFetch(const ConfigFetchJob& job, const std::atomic<bool>& cancel);

// Ok when the address is one the service can fetch; otherwise why not.
Status CheckConfigAddress(const std::string& address);

class ConfigFetcher {
public:
    ConfigFetcher();
    ~ConfigFetcher();
    ConfigFetcher(const ConfigFetcher&) = delete;
    ConfigFetcher& operator=(const ConfigFetcher&) = delete;

    bool Busy() const { return busy_; }
    void Start(ConfigFetchJob job);
    // Takes the outcome once the worker is done; false while it is still working (or idle).
    bool TakeOutcome(ConfigFetchOutcome& outcome);
    // Blocks until the running fetch is done (headless runs that want the same frame every time).
    void Wait();

private:
    void Join();

    std::thread worker_;
    std::mutex mutex_;
    std::optional<ConfigFetchOutcome> outcome_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    bool busy_ = false;
};

}  // namespace engine
