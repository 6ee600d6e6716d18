// AdServices: the world's ad networks and remote configuration service. It owns the simulated ad
// server with network A and network M on it, and the remote configuration service, and delivers
// their queued events at the start of every frame (unscaled time, so ads keep loading while the game
// is paused), telling both whether the device is online first.
//
// The configuration service is made on first use. Its address defaults to the shipped
// content/config/remote_config.json; its cache is remote_config_cache.json in the user's data folder
// ($XDG_DATA_HOME/prank-game, else ~/.local/share/prank-game). A world whose preference store is
// in memory only (tests, scenarios) keeps nothing between runs, so its cache is a temporary file that
// goes with the world. Local files are read within the frame that asked (the answer then always
// comes at the next frame); http(s) answers come whenever they arrive.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/services/ads/AdServerSim.h"
#include "engine/services/ads/NetworkA.h"
#include "engine/services/ads/NetworkM.h"
#include "engine/services/remoteconfig/RemoteConfigService.h"

namespace game {

class AdServices : public engine::WorldSystem {
public:
    static constexpr const char* kCacheFileName = "remote_config_cache.json";

    explicit AdServices(engine::World& world);
    ~AdServices() override;

    engine::AdServerSim& server() { return server_; }
    engine::NetworkA& networkA() { return networkA_; }
    engine::NetworkM& networkM() { return networkM_; }

    // Settings the configuration service is made with; changes after it is made have no effect.
    engine::RemoteConfigSettings& configSettings() { return configSettings_; }
    bool HasRemoteConfig() const { return remoteConfig_ != nullptr; }
    engine::RemoteConfigService& remoteConfig();

    // An address as the configuration service takes it: "" is the shipped file, a path without a
    // scheme is a file relative to the content folder.
    std::string ResolveConfigAddress(const std::string& address) const;
    // $XDG_DATA_HOME/prank-game/remote_config_cache.json, else ~/.local/share/prank-game/...
    static std::filesystem::path DefaultCachePath();

    void OnFrameBegin() override;

private:
    engine::AdServerSim server_;  // declared first: the networks detach from it when they go
    engine::NetworkA networkA_;
    engine::NetworkM networkM_;
    engine::RemoteConfigSettings configSettings_;
    std::unique_ptr<engine::RemoteConfigService> remoteConfig_;
    std::filesystem::path temporaryCacheFolder_;  // removed with the world
};

}  // namespace game
