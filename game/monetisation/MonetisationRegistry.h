// Registration of the monetisation layer: its component types by name for scene files, and the
// scenario commands that script the ad networks, the remote configuration and the consent SDK
// (docs/scenarios.md).
#pragma once

namespace game {
// Ads_Manager, RemoteConfigurationSetting, GDPRS, AdsConsentFirstController; also registers the
// scenario commands below.
void RegisterMonetisationComponents();
// `ads ...`, `config ...`, `expect ads ...`
void RegisterAdScenarioCommands();
// `consent ...`, `expect consent ...`
void RegisterConsentScenarioCommands();
}  // namespace game
