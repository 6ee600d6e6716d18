#include "game/monetisation/MonetisationRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

void RegisterMonetisationComponents() {
    engine::RegisterComponent<Ads_Manager>();
    engine::RegisterComponent<RemoteConfigurationSetting>();
    // Every run that can load the ad manager can also script it.
    RegisterAdScenarioCommands();
}

}  // namespace game
