// The cat scene's HUD and panels laid out by the desktop renderer at the window shapes players use
// (16:9, 16:10, 4:3, 21:9 and small windows): nothing a player reads or presses overlaps anything
// else, and everything lies inside the window. Checked on the rectangles the renderer drew, with the
// pick and throw buttons, the message offer's button and the environment bar shown as in play.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <string>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/ModalPanel.h"
#include "game/GameRegistry.h"
#include "tests/engine/render/GlTestContext.h"

namespace engine::gl::testing {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
};

constexpr Shape kShapes[] = {
    {"16:9", {1280, 720}},  {"16:10", {1440, 900}}, {"4:3", {1024, 768}},
    {"21:9", {2560, 1080}}, {"small", {900, 700}},  {"tiny", {640, 360}},
};

// What shows together during play, each a thing a player reads or presses.
const char* const kHud[] = {
    "Canvas/HUD/Coins",
    "Canvas/HUD/Keys",
    "Canvas/HUD/LevelTxt",
    "Canvas/HUD/LevelBar",
    "Canvas/HUD/MissionStatement",
    "Canvas/HUD/SurvivalTxt",
    "Canvas/PlayerControlls/MoveStick",
    "Canvas/PlayerControlls/Actions/PickBtn",
    "Canvas/PlayerControlls/Actions/ThrowBtn",
    "Canvas/PlayerControlls/Actions/JumpBtn",
    "Canvas/PlayerControlls/Actions/PushBtn",
    "Canvas/PlayerControlls/Actions/SettingsBtn",
    "EnvBar/ToggleBtn",
    "MessageOffer/OpenBtn",
};

// Panels a player answers, each shown on its own; each must fit the window.
const char* const kPanels[] = {"Canvas/FailPanel", "Canvas/SettingsPanel", "Canvas/Promotions/Promo0",
                               "SkillOffer/Panel"};

// The UI laid out (and drawn) for a window of `size`.
const UiRenderer& LayOut(GlTestContext& gl, World& world, glm::ivec2 size) {
    gl.renderer->BeginFrame(world);
    gl.renderer->DrawUiAs(world, size);
    gl.renderer->EndFrame();
    gl.window->Swap();
    return gl.renderer->ui();
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(HudLayout, NothingOverlapsAndAllFitsAtEveryWindowShape) {
    PRANK_NEED_GL(gl);
    game::RegisterGameComponents();
    World world;
    ASSERT_TRUE(world.LoadBuildList(world.contentDir() / "scenes" / "build.json").ok);
    world.prefs().SetInt("FirstOpen", 1);
    world.prefs().SetInt("StartCut", 1);
    world.LoadScene("Cat Main GamePlay");
    world.Advance(0.5f, 1.0f / 60);
    std::vector<GameObject*> hud;
    for (const char* path : kHud) {
        GameObject* o = world.FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->SetActive(true);
        hud.push_back(o);
    }
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const UiRenderer& ui = LayOut(*gl, world, shape.size);
        std::vector<UiRect> rects(hud.size());
        for (size_t i = 0; i < hud.size(); ++i) {
            ASSERT_TRUE(ui.RectOf(*hud[i], rects[i])) << hud[i]->Path() << " is not drawn";
            EXPECT_GE(rects[i].min.x, 0.0f) << hud[i]->Path();
            EXPECT_GE(rects[i].min.y, 0.0f) << hud[i]->Path();
            EXPECT_LE(rects[i].max.x, float(shape.size.x)) << hud[i]->Path();
            EXPECT_LE(rects[i].max.y, float(shape.size.y)) << hud[i]->Path();
        }
        for (size_t i = 0; i < hud.size(); ++i)
            for (size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << hud[i]->Path() << " overlaps " << hud[j]->Path();
    }
    for (const char* path : kPanels) {
        GameObject* panel = world.FindPath(path);
        ASSERT_NE(panel, nullptr) << path;
        panel->SetActive(true);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(std::string(path) + " at " + shape.name);
            const UiRenderer& ui = LayOut(*gl, world, shape.size);
            UiRect rect;
            ASSERT_TRUE(ui.RectOf(*panel, rect)) << "not drawn";
            EXPECT_TRUE(rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= float(shape.size.x) &&
                        rect.max.y <= float(shape.size.y));
        }
        panel->SetActive(false);
    }
}

}  // namespace
}  // namespace engine::gl::testing

#endif  // PRANK_HAVE_GL
