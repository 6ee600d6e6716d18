// A cat scene with the manager's HUD (tests/game/cat/data/scenes/CatHud.json) in a world whose content
// folder is a temporary copy of tests/game/cat/data, so prefabs and scenes can be added per test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Tutorial.h"
#include "tests/game/SceneObject.h"

namespace GrannyCat::testing {

class CatSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        game::RegisterGameComponents();
        // until the engine registry lists them
        engine::RegisterAudioComponents();
        engine::RegisterRenderComponents();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        content_ =
            std::filesystem::temp_directory_path() / ("catmgr-" + std::string(info->test_suite_name()) + "-" +
                                                      info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(content_);
        std::filesystem::copy(std::filesystem::path(__FILE__).parent_path() / "data", content_,
                              std::filesystem::copy_options::recursive);
        engine::WorldOptions options;
        options.contentDir = content_;
        world_ = std::make_unique<engine::World>(std::move(options));
        world_->SetBuildList({
            {"MainMenu", "scenes/Empty.json"},
            {"Cat Main GamePlay", "scenes/CatHud.json"},
            {"Cat Main GamePlay_OfficeEnv", "scenes/Empty.json"},
            {"Cat Main GamePlay_OutdoorEnv", "scenes/Empty.json"},
            {"Cheff n Mouse", "scenes/Empty.json"},
        });
    }

    void TearDown() override {
        world_.reset();
        std::filesystem::remove_all(content_);
    }

    engine::World& world() { return *world_; }
    engine::PrefStore& prefs() { return world_->prefs(); }
    const std::filesystem::path& contentDir() const { return content_; }

    // Loads the cat scene; the manager starts on the first frame, so fields and services may still be
    // set up before calling Begin().
    GameManagerCat& Load() {
        world_->LoadScene("Cat Main GamePlay");
        EXPECT_TRUE(world_->lastLoadStatus().ok) << world_->lastLoadStatus().message;
        GameManagerCat* manager = GameManagerCat::instance.Get();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Runs the first frame (every Start) and returns the manager.
    GameManagerCat& Begin() {
        world_->Step(kFrame);
        return *GameManagerCat::instance;
    }

    GameManagerCat& LoadAndBegin() {
        Load();
        return Begin();
    }

    // Steps whole frames until game time has reached `seconds` after `from`.
    void RunUntil(double from, double seconds) {
        while (world_->time().time < from + seconds - 1e-6) world_->Step(kFrame);
    }
    double Now() const { return world_->time().time; }

    engine::GameObject& Object(const std::string& path) { return test::FindOrStandIn(*world_, path); }
    bool Shown(const std::string& path) { return Object(path).activeSelf(); }
    std::string Text(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text; }
    float Fill(const std::string& path) { return Object(path).GetComponent<engine::Image>()->fillAmount(); }

    engine::LogCapture log_;

private:
    std::filesystem::path content_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace GrannyCat::testing
