// RemoteConfigurationSetting: holds the remote switches and pacing values. This header is the face
// the games read; fetching and applying the configuration live in its own sources.
#pragma once

#include "engine/core/Reflect.h"

namespace game {

class RemoteConfigurationSetting : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigurationSetting";
    static inline engine::Ref<RemoteConfigurationSetting> instance;

    bool InGameAds = true;
    float InGameADTime = 80;  // [Units: s]

    void Awake() override { engine::ClaimNewestInstance(instance, this); }
    static void Reflect(engine::TypeBuilder<RemoteConfigurationSetting>& t) {
        t.Field("InGameAds", &RemoteConfigurationSetting::InGameAds)
            .Field("InGameADTime", &RemoteConfigurationSetting::InGameADTime);
    }
};

}  // namespace game
