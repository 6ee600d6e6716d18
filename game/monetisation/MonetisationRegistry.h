// Registration of the monetisation layer: its component types by name for scene files, and the
// scenario commands that script the ad networks and the remote configuration (docs/scenarios.md).
#pragma once

namespace game {
// Ads_Manager, RemoteConfigurationSetting; also registers the scenario commands below.
void RegisterMonetisationComponents();
// `ads ...`, `config ...`, `expect ads ...`
void RegisterAdScenarioCommands();
}  // namespace game
