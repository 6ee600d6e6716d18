// The real ad manager of the start-up scene, answered by the shipped remote configuration, so a cat
// component's rewarded video can be watched to its reward or left early in a test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/ConsentPrefs.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace GrannyCat::testing {

// Loads the start-up scene into `world` and runs until its networks have a video ready. Objects made
// afterwards belong to that scene.
inline void StartRewardedAds(engine::World& world) {
    world.clock().SetManual(engine::WallClock::TimePoint{} + std::chrono::hours(24 * 365 * 50));
    world.prefs().SetInt(game::kConsentAdPref, 1);  // accepted on an earlier start: the networks start
    engine::LoadStatus status =
        world.LoadSceneFile(world.contentDir() / "scenes" / "Startup.json", "Startup");
    ASSERT_TRUE(status.ok) << status.message;
    auto* holder = world.FindObjectOfType<game::RemoteConfigurationSetting>(true);
    ASSERT_NE(holder, nullptr);
    holder->configAddress = "file://" + (world.contentDir() / "config" / "remote_config.json").string();
    world.StepFrames(6, 0.05f);
    ASSERT_NE(game::Ads_Manager::instance.Get(), nullptr);
}

// The video on screen ends watched (true) or closed early (false); false when none is showing.
inline bool EndRewardedVideo(engine::World& world, bool watched) {
    engine::AdServerSim& server = world.GetSystem<game::AdServices>().server();
    const bool ended = watched ? server.FinishShowing() : server.CloseShowing();
    world.StepFrames(2, 0.05f);
    return ended;
}

}  // namespace GrannyCat::testing
