// Ads_Manager: the process-wide ad manager. This header is the face the games call; the network
// start-up, loading, pacing and fallbacks live in its own sources.
#pragma once

#include "engine/core/Reflect.h"
#include "game/monetisation/RewardUserDelegate.h"

namespace game {

class Ads_Manager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Ads_Manager";
    static inline engine::Ref<Ads_Manager> instance;

    // An interstitial if one is ready; fire-and-forget.
    void ShowMaxInterstitial();
    // `_delegate` runs once, later, only if a video is watched to its reward; otherwise the no-ad
    // notice shows for 1 s.
    void ShowRewardedVideo(RewardUserDelegate _delegate);

    static void Reflect(engine::TypeBuilder<Ads_Manager>& t);
};

}  // namespace game
