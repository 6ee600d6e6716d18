// RemoteConfigService: the remote configuration service and the services layer it needs. The values
// are a JSON object fetched from the address in the game's settings (http://, https:// or file://;
// the shipped default is content/config/remote_config.json). The last good answer is kept in a cache
// file; when the device is offline, the fetch fails or the answer is malformed, the cache answers
// (origin cached), and without a cache nothing does (origin default: every read gives its default).
// A malformed answer is rejected whole and never replaces the cache.
//
// Nothing blocks a frame: the fetch runs on a worker thread with a time-out, and its answer, like the
// services layer's initialisation, is delivered on the game thread by Pump, which the engine calls at
// the start of every frame. Each FetchConfigs call is answered by exactly one onFetchCompleted.
//
// Sections: settings and records | start-up | fetch | reads | scripting
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/ads/CommandLine.h"
#include "engine/services/ads/ServiceEvent.h"
#include "engine/services/remoteconfig/ConfigFetcher.h"
#include "engine/services/remoteconfig/ConfigValues.h"

namespace engine {

// settings and records
struct RemoteConfigSettings {
    std::string address;              // http://, https:// or file:// (relative file paths start at baseDir)
    std::string cachePath;            // the last good answer; "" = no cache
    std::string baseDir;              // for relative file:// paths and scripted answer files
    double timeoutSeconds = 5.0;      // [Units: s, real time] [Limit: > 0] a fetch that takes longer fails
    size_t maxAnswerBytes = 1 << 20;  // [Units: bytes] [Limit: > 0] a longer answer is refused
    // Headless runs set this so that an answer always arrives at the first Pump after the request
    // (Pump then waits for the worker); the game leaves it off so a frame never waits.
    bool waitInPump = false;
};

// Name-value attributes sent with a fetch; the game's own attribute records derive from it.
struct ConfigAttributes {
    std::vector<std::pair<std::string, std::string>> values;
};

struct ConfigFetchResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    std::string error;  // why the remote values were not used; "" when they were
    const ConfigValues& config;
};

class RemoteConfigService {
public:
    explicit RemoteConfigService(RemoteConfigSettings settings);
    ~RemoteConfigService() = default;
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // start-up: checks the settings (address, cache folder); `onDone` runs at the next Pump. A failed
    // initialisation does not stop fetches: they answer from the cache or the defaults.
    void InitializeServices(std::function<void(const Status&)> onDone);
    bool IsInitialized() const { return initialized_; }

    // fetch
    ServiceEvent<const ConfigFetchResponse&> onFetchCompleted;
    void FetchConfigs(const ConfigAttributes& userAttributes, const ConfigAttributes& appAttributes);
    void SetReachable(bool reachable) { reachable_ = reachable; }
    bool IsFetching() const { return fetcher_.Busy() || !queued_.empty(); }
    void Pump();

    // reads: the values of the latest completed fetch (none before it)
    const ConfigValues& Config() const { return values_; }
    ConfigOrigin Origin() const { return origin_; }
    bool GetBool(std::string_view key, bool defaultValue) const { return values_.GetBool(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue, float minValue = 0.0f) const {
        return values_.GetFloat(key, defaultValue, minValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const {
        return values_.GetString(key, defaultValue);
    }
    const RemoteConfigSettings& Settings() const { return settings_; }

    // scripting: each applies to the next fetch (or initialisation) only.
    void SetNextFetchFile(std::string path);
    void SetNextFetchOffline();
    void SetNextFetchFailure(std::string message);
    // The next fetch is answered with this text, as if the address had sent it.
    void SetNextFetchAnswer(std::string json);
    void SetNextInitFailure(std::string message);
    // One script line: `next-fetch file PATH`, `next-fetch offline`, `next-fetch fail "MESSAGE"`,
    // `init-fail "MESSAGE"`, `reachable on|off`.
    CommandStatus Command(std::string_view line);

private:
    void StartNext();

    RemoteConfigSettings settings_;
    ConfigFetcher fetcher_;
    std::vector<ConfigFetchJob> queued_;
    ConfigValues values_;
    ConfigOrigin origin_ = ConfigOrigin::Default;
    std::vector<std::function<void(const Status&)>> initWaiting_;
    Status initResult_;
    bool initDue_ = false;
    bool initialized_ = false;
    bool reachable_ = true;
    enum class Override { None, File, Offline, Fail, Answer };
    Override nextFetch_ = Override::None;
    std::string nextFetchArgument_;
    std::string nextInitFailure_;
};

}  // namespace engine
