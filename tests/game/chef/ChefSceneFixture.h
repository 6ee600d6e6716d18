// The shipped chef scenes in a world with the game's build list, as the executable makes it: a test
// loads "Cheff n Mouse" (or "Cat Cheff Game"), runs its first frame and reads what a player would see.
// Services (the ad manager, the remote configuration holder) are made before the load when a test
// needs them, as the real ones come from the start-up scene and survive loads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/RemoteConfigurationSetting.h"
#include "tests/game/SceneObject.h"
#include "tests/game/cat/CatRewardedAds.h"

namespace ChefMouse::testing {

class ChefSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        game::RegisterGameComponents();
        world_ = std::make_unique<engine::World>();
        engine::LoadStatus status = world_->LoadBuildList(world_->contentDir() / "scenes" / "build.json");
        ASSERT_TRUE(status.ok) << status.message;
        prefs().SetInt("FirstOpen", 1);
        prefs().SetInt("newtutorial", 1);
        prefs().SetInt("cutscene", 1);
    }

    engine::World& world() { return *world_; }
    engine::PrefStore& prefs() { return world_->prefs(); }

    // Loads a scene and runs its first frame (every Start); returns the scene's manager.
    GameManagerCheff& Load(const std::string& scene = std::string(kRestaurantScene)) {
        world_->LoadScene(scene);
        EXPECT_EQ(world_->activeSceneName(), scene);
        world_->Step(kFrame);
        GameManagerCheff* manager = GameManagerCheff::instance.Get();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // The real ad manager of the start-up scene, with videos ready.
    void StartAds() { GrannyCat::testing::StartRewardedAds(*world_); }
    bool EndVideo(bool watched) { return GrannyCat::testing::EndRewardedVideo(*world_, watched); }

    // A remote configuration holder that survives loads and never fetches.
    game::RemoteConfigurationSetting& AddRemoteConfig() {
        engine::GameObject* o = world_->CreateObject("RemoteConfig");
        world_->DontDestroyOnLoad(o);
        auto* rc = o->AddComponent<game::RemoteConfigurationSetting>();
        rc->SetEnabled(false);
        game::RemoteConfigurationSetting::instance.Reset(rc);
        return *rc;
    }

    void RunFor(double seconds) {
        const double end = world_->time().unscaledTime + seconds - 1e-6;
        while (world_->time().unscaledTime < end) world_->Step(kFrame);
    }

    engine::GameObject& Object(const std::string& path) { return test::FindOrStandIn(*world_, path); }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text; }
    float Fill(const std::string& path) { return Object(path).GetComponent<engine::Image>()->fillAmount(); }
    int Coins() { return prefs().GetInt("CatCoins"); }
    int Plays(const std::string& clip) {
        return world_->GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(clip);
    }

    static constexpr const char* kHud = "Canvas/HUD";
    static constexpr const char* kLooks = "Chef/Model/Look";

    engine::LogCapture log_;

private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace ChefMouse::testing
