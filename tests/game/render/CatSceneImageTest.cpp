// The desktop renderer on the shipped home scene, drawn offscreen: the granny's dress colour shows
// where she stands, the HUD's level text is inked, and the menu's buttons click through to the game.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <algorithm>

#include "engine/core/World.h"
#include "engine/registry/EngineRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/ModalPanel.h"
#include "game/GameRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "tests/engine/render/GlTestContext.h"

namespace engine::gl::testing {
namespace {

class CatSceneImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        world_ = std::make_unique<World>();
        InstallEngineServices(*world_);
        ASSERT_TRUE(world_->LoadBuildList(world_->contentDir() / "scenes" / "build.json").ok);
    }
    bool Listed(const std::string& scene) const {
        for (const SceneEntry& e : world_->buildList())
            if (e.name == scene) return true;
        return false;
    }
    // Loads a scene and lets it run half a second at 60 frames a second, the camera sized to the test's
    // window so aiming and drawing agree.
    void Play(const std::string& scene) {
        // No first-run tutorial and no opening cut scene (it fades in from black) over the picture.
        world_->prefs().SetInt("FirstOpen", 1);
        world_->prefs().SetInt("StartCut", 1);
        world_->LoadScene(scene);
        ASSERT_TRUE(world_->lastLoadStatus().ok) << world_->lastLoadStatus().message;
        for (int i = 0; i < 30; ++i) {
            if (Camera* c = Camera::Main(*world_))
                c->screenSize = {GlTestContext::kWidth, GlTestContext::kHeight};
            world_->Step(1.0f / 60);
        }
    }
    std::unique_ptr<World> world_;
};

TEST_F(CatSceneImageTest, TheGrannyIsDrawnWhereSheStandsAndTheHudIsInked) {
    PRANK_NEED_GL(gl);
    if (!Listed("Cat Main GamePlay")) GTEST_SKIP() << "the home scene is not in the build list";
    Play("Cat Main GamePlay");
    // The greeting panel out of the picture (the tutorial's first step shows over the granny).
    std::vector<ModalPanel*> scratch;
    if (ModalPanel* greeting = ModalPanel::Top(*world_, scratch)) greeting->gameObject().SetActive(false);
    GameObject* dress = world_->FindPath("Granny/Model/Dress");
    ASSERT_NE(dress, nullptr);
    Camera* camera = Camera::Main(*world_);
    ASSERT_NE(camera, nullptr);
    gl->Draw(*world_);

    const glm::vec3 seen = camera->WorldToScreenPoint(dress->transform().position());
    ASSERT_GT(seen.z, 0) << "the granny is in front of the camera";
    const glm::ivec2 at(int(seen.x), GlTestContext::kHeight - 1 - int(seen.y));
    // The dress is purple (#9b59b6): blue and red well above green, whatever the light.
    const int purple = gl->Count(at - glm::ivec2(4), at + glm::ivec2(5),
                                 [](glm::ivec4 px) { return px.b > px.g + 30 && px.r > px.g + 15; });
    EXPECT_GT(purple, 20) << "around pixel " << at.x << "," << at.y;

    auto* manager = GrannyCat::GameManagerCat::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->LevelTxt);
    EXPECT_EQ(manager->LevelTxt->text, "Level 1");
    UiRect rect;
    ASSERT_TRUE(gl->renderer->ui().RectOf(manager->LevelTxt->gameObject(), rect));
    const int inked =
        gl->Count(rect.min, rect.max, [](glm::ivec4 px) { return px.r > 170 && px.g > 170 && px.b > 170; });
    EXPECT_GT(inked, 10) << "the level text is drawn";
}

TEST_F(CatSceneImageTest, ClickingTheMenusHomeButtonStartsTheHomeScene) {
    PRANK_NEED_GL(gl);
    if (!Listed("MainMenu") || !Listed("Cat Main GamePlay"))
        GTEST_SKIP() << "the menu is not in the build list";
    Play("MainMenu");
    gl->Draw(*world_);
    GameObject* home = world_->FindPath("Canvas/HomeScreen/MenuButtons/HomeModeBtn");
    ASSERT_NE(home, nullptr);
    UiRect rect;
    ASSERT_TRUE(gl->renderer->ui().RectOf(*home, rect));
    UiPointer p;
    p.position = rect.Centre();
    p.pressed = p.held = true;
    gl->Draw(*world_, p);
    p.pressed = p.held = false;
    p.released = true;
    gl->Draw(*world_, p);
    EXPECT_EQ(world_->prefs().GetInt("Env", -1), 0);
    world_->Advance(4.2f);
    EXPECT_EQ(world_->activeSceneName(), "Cat Main GamePlay");
}

}  // namespace
}  // namespace engine::gl::testing

#else

TEST(CatSceneImage, NotBuilt) {
    GTEST_SKIP() << "built without the desktop renderer";
}

#endif
