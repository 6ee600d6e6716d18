/*
 * Builds the simulated ad server, attaches both networks to it and pumps it at the start of each
 * frame. The configuration service is created later, by the first call of remoteConfig, which
 * settles its address, cache path and waiting mode from the settings collected until then. Its
 * cache goes to the user's data folder or, for a world without persistent preferences, to a
 * temporary folder that the destructor removes.
 */
#include "game/monetisation/AdServices.h"

#include <atomic>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace game {

namespace fs = std::filesystem;

namespace {
constexpr const char* kAppFolder = "prank-game";
constexpr const char* kShippedConfig = "config/remote_config.json";

bool HasScheme(const std::string& address) {
    return address.find("://") != std::string::npos;
}

// The process id keeps running processes apart and the counter keeps worlds within one process
// apart. If the folder cannot be created, the error is logged and the path is returned all the
// same.
fs::path MakeTemporaryFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    const fs::path folder =
        base / ("prank-config-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(folder, ec);
    if (ec) engine::Log::Error("AdServices: cannot create " + folder.string() + ": " + ec.message());
    return folder;
}
}  // namespace

// The server's seed is drawn from the world's random generator, so a world seeded alike gets the
// same ad behaviour. The networks hold on to `server_`, which must therefore be constructed before
// them.
AdServices::AdServices(engine::World& world)
    : engine::WorldSystem(world), server_(world.random().NextU32()), networkA_(server_), networkM_(server_) {
    configSettings_.address = ResolveConfigAddress("");
    configSettings_.baseDir = world.contentDir().string();
}

AdServices::~AdServices() {
    remoteConfig_.reset();  // joins a fetch in flight before its cache folder goes
    if (!temporaryCacheFolder_.empty()) {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        fs::remove_all(temporaryCacheFolder_, ec);
    }
}

std::string AdServices::ResolveConfigAddress(const std::string& address) const {
    if (address.empty()) return "file://" + (world().contentDir() / kShippedConfig).string();
    if (HasScheme(address)) return address;
    fs::path file(address);
    if (file.is_relative()) file = world().contentDir() / file;
    return "file://" + file.string();
}

fs::path AdServices::DefaultCachePath() {
    fs::path base;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        // With neither variable usable, the cache goes under the current directory.
        base = fs::current_path();
    }
    return base / kAppFolder / kCacheFileName;
}

engine::RemoteConfigService& AdServices::remoteConfig() {
    if (remoteConfig_) return *remoteConfig_;
    engine::RemoteConfigSettings settings = configSettings_;
    if (settings.cachePath.empty()) {
        if (world().prefs().IsPersistent()) {
            settings.cachePath = DefaultCachePath().string();
        } else {
            temporaryCacheFolder_ = MakeTemporaryFolder();
            settings.cachePath = (temporaryCacheFolder_ / kCacheFileName).string();
        }
    }
    // A local file answers within microseconds, so waiting for it keeps runs repeatable at no cost.
    settings.waitInPump = settings.waitInPump || settings.address.rfind("file://", 0) == 0;
    // Stored back so that configSettings() shows the values really in use, such as the chosen
    // cache path.
    configSettings_ = settings;
    remoteConfig_ = std::make_unique<engine::RemoteConfigService>(std::move(settings));
    return *remoteConfig_;
}

void AdServices::OnFrameBegin() {
    const bool online = world().device().IsOnline();
    server_.SetReachable(online);
    server_.Pump(world().time().unscaledTime);
    // Tests the pointer instead of calling remoteConfig(), which would create the service on the
    // first frame, before its settings could be changed.
    if (remoteConfig_) {
        remoteConfig_->SetReachable(online);
        remoteConfig_->Pump();
    }
}

}  // namespace game
