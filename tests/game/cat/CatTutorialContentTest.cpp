// The shipped first-run content: each cat scene's opening cut scene on a fresh install, its timeline,
// the tutorial it reveals, and the menu's skin chooser with seven skins that look different.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/PlayerSelection.h"
#include "game/cat/StartCutScene.h"
#include "game/cat/Tutorial.h"

namespace GrannyCat {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kCatScenes[] = {"Cat Main GamePlay", "Cat Main GamePlay_OfficeEnv",
                                      "Cat Main GamePlay_OutdoorEnv"};

std::unique_ptr<engine::World> ContentWorld() {
    game::RegisterGameComponents();
    auto world = std::make_unique<engine::World>();
    engine::LoadStatus status = world->LoadBuildList(world->contentDir() / "scenes" / "build.json");
    EXPECT_TRUE(status.ok) << status.message;
    return world;
}

std::vector<std::string> WarningsAndErrors() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    return out;
}

bool Shown(engine::World& world, const char* path) {
    engine::GameObject* o = world.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
}

// A fresh install in each cat scene: the cut scene hides the playable cat and granny, plays its
// timeline to the end and reveals them with the start panel; nothing is logged on the way.
TEST(CatTutorialContent, AFreshInstallPlaysTheCutSceneThenShowsTheStartPanel) {
    for (const char* scene : kCatScenes) {
        SCOPED_TRACE(scene);
        auto world = ContentWorld();
        engine::LogCapture log;
        world->LoadScene(scene);
        world->StepFrames(1, kFrame);
        EXPECT_FALSE(Shown(*world, "Cat"));
        EXPECT_FALSE(Shown(*world, "Granny"));
        EXPECT_TRUE(Shown(*world, "OpeningCutScene/Screen/Fade"));
        world->Advance(13, kFrame);
        EXPECT_EQ(world->prefs().GetInt("StartCut"), 1);
        EXPECT_FALSE(Shown(*world, "OpeningCutScene"));
        EXPECT_TRUE(Shown(*world, "Cat"));
        EXPECT_TRUE(Shown(*world, "Granny"));
        EXPECT_TRUE(Shown(*world, "GameDoors"));
        EXPECT_TRUE(Shown(*world, "Canvas/Tutorial/Overlay/StartPanel"));
        // The tutorial was never disabled on the way: its look and move steps are still to come.
        EXPECT_EQ(world->prefs().GetInt("lookPanel"), 0);
        EXPECT_EQ(world->prefs().GetInt("movePanel"), 0);
        EXPECT_EQ(Tutorial::instance.Get(), world->FindPath("Canvas/Tutorial")->GetComponent<Tutorial>());
        EXPECT_EQ(WarningsAndErrors(), std::vector<std::string>{});
    }
}

// The timeline calls every operation the cut scene offers, on its own object, and ends it last.
TEST(CatTutorialContent, TheTimelineCallsEveryCutSceneOperation) {
    auto world = ContentWorld();
    world->LoadScene(kCatScenes[0]);
    auto* cut = world->FindObjectOfType<StartCutScene>(true);
    ASSERT_NE(cut, nullptr);
    auto* timeline = cut->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(timeline, nullptr);
    EXPECT_FALSE(timeline->enabled());
    ASSERT_TRUE(timeline->controller());
    ASSERT_FALSE(timeline->controller()->layers.empty());
    const engine::AnimLayer& layer = timeline->controller()->layers[0];
    ASSERT_EQ(layer.states.size(), 1u);
    const std::vector<engine::AnimEvent>& events = layer.states[0].events;
    std::set<std::string> called;
    for (const engine::AnimEvent& e : events) called.insert(e.op);
    for (const char* op :
         {"OpensAudio", "CloseAudio", "letterAudio", "footstepAudio", "catMeowAudio", "GrannyAudio",
          "CatIdle", "CatRun", "GrannyWalk", "GrannyIdle", "DoorOpen", "DoorClose", "CutSceneEnd"})
        EXPECT_TRUE(called.count(op)) << op;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().op, "CutSceneEnd");
    for (const engine::AnimEvent& e : events) {
        if (e.op != "CutSceneEnd") {
            EXPECT_LT(e.time, events.back().time) << e.op;
        }
    }
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CatTutorialContent, TheMenuChooserHasSevenSkinsThatLookDifferent) {
    auto world = ContentWorld();
    engine::LogCapture log;
    world->LoadScene("MainMenu");
    world->StepFrames(1, kFrame);
    auto* chooser = world->FindObjectOfType<PlayerSelection>(true);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->totalMaterials.size(), 7u);
    EXPECT_EQ(chooser->CatModels.size(), 7u);
    EXPECT_EQ(chooser->allParticles.size(), 7u);
    // every skin but the free one is in the price table
    EXPECT_EQ(kSkinPrices.size(), chooser->totalMaterials.size() - 1);
    std::set<std::string> looks;
    for (const auto& texture : chooser->totalMaterials) {
        ASSERT_TRUE(texture);
        const std::filesystem::path file = world->contentDir() / texture->path();
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        looks.insert(FileBytes(file));
    }
    EXPECT_EQ(looks.size(), 7u);  // no two skins share a picture
    ASSERT_TRUE(chooser->CatMat && chooser->CatMatOutdoor);
    EXPECT_NE(chooser->CatMat, chooser->CatMatOutdoor);

    // The menu button opens it over the home screen; the parade, then the selection; back closes it.
    ASSERT_TRUE(world->FindPath("Canvas/SkinShop/SkinsBtn")->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Shown(*world, "Canvas/SkinShop/Chooser"));
    EXPECT_FALSE(Shown(*world, "Canvas/HomeScreen"));
    EXPECT_TRUE(Shown(*world, "SkinStage"));
    world->Advance(0.7f * 7 + 0.1f, kFrame);
    EXPECT_TRUE(Shown(*world, "Canvas/SkinShop/Chooser/Content/SelectBtn"));
    ASSERT_TRUE(
        world->FindPath("Canvas/SkinShop/Chooser/Content/NextBtn")->GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Shown(*world, "Canvas/SkinShop/Chooser/Content/BuyBtn"));
    EXPECT_EQ(chooser->CatMat->mainTexture()->path(), chooser->totalMaterials[1]->path());
    ASSERT_TRUE(
        world->FindPath("Canvas/SkinShop/Chooser/Content/BackBtn")->GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(Shown(*world, "Canvas/SkinShop/Chooser"));
    EXPECT_FALSE(Shown(*world, "SkinStage"));
    EXPECT_TRUE(Shown(*world, "Canvas/HomeScreen"));
    EXPECT_EQ(WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace GrannyCat
