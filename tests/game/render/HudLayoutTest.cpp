// The cat scene's and the chef scenes' HUD and panels laid out by the desktop renderer at the window
// shapes players use (16:9, 16:10, 4:3, 21:9 and small windows): nothing a player reads or presses
// overlaps anything else, and everything lies inside the window. Checked on the rectangles the
// renderer drew, with the buttons that show only at times (pick, throw, feed, decorate, the message
// offer's button, the environment bar) shown as in play.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Ui.h"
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
    // the opening cut scene's subtitle and skip button, drawn over the same controls
    "OpeningCutScene/Screen/Caption",
    "OpeningCutScene/Screen/SkipBtn",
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

// Every object of `hud` is drawn inside the window and clear of every other, at every shape; each
// of `panels`, shown on its own, fits the window.
void ExpectLaidOutAtEveryShape(GlTestContext& gl, World& world, const std::vector<GameObject*>& hud,
                               const std::vector<GameObject*>& panels) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const UiRenderer& ui = LayOut(gl, world, shape.size);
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
    for (GameObject* panel : panels) {
        panel->SetActive(true);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(panel->Path() + " at " + shape.name);
            const UiRenderer& ui = LayOut(gl, world, shape.size);
            UiRect rect;
            ASSERT_TRUE(ui.RectOf(*panel, rect)) << "not drawn";
            EXPECT_TRUE(rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= float(shape.size.x) &&
                        rect.max.y <= float(shape.size.y));
        }
        panel->SetActive(false);
    }
}

// The objects at `paths`, the missing ones failing the test.
template <size_t N>
std::vector<GameObject*> Objects(World& world, const char* const (&paths)[N]) {
    std::vector<GameObject*> found;
    for (const char* path : paths) {
        GameObject* o = world.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (o) found.push_back(o);
    }
    return found;
}

// The same, each shown with its parents (some sit under roots that are off in play until their
// moment: the cut scene's screen, a button its trigger shows).
template <size_t N>
std::vector<GameObject*> ShownObjects(World& world, const char* const (&paths)[N]) {
    std::vector<GameObject*> found = Objects(world, paths);
    for (GameObject* o : found)
        for (Transform* up = &o->transform(); up; up = up->parent()) up->gameObject().SetActive(true);
    return found;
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
    const std::vector<GameObject*> hud = ShownObjects(world, kHud);
    const std::vector<GameObject*> panels = Objects(world, kPanels);
    ASSERT_EQ(hud.size() + panels.size(), std::size(kHud) + std::size(kPanels));
    ExpectLaidOutAtEveryShape(*gl, world, hud, panels);
}

// The chef scenes' HUD in play: the manager's buttons and bars, the shop's and extras' buttons, the
// poop and pee stocks and the mouse's action buttons, all shown at once.
const char* const kChefHud[] = {
    "Canvas/HUD/Coins",
    "Canvas/HUD/SurvivalTxt",
    "Canvas/HUD/RankBar",
    "Canvas/HUD/HitMeter",
    "Canvas/HUD/LevelTxt",
    "Canvas/HUD/LevelBar",
    "Canvas/HUD/MissionStatement",
    "Canvas/HUD/PauseBtn",
    "Canvas/HUD/SettingsBtn",
    "Canvas/HUD/ShopBtn",
    "Canvas/HUD/SpecialBtn",
    "Canvas/HUD/SkinsBtn",
    "Canvas/HUD/ScratchBtn",
    "Canvas/HUD/EnvBarBtn",
    "Canvas/HUD/ChangeEnvBtn",
    "Canvas/HUD/ItemsBtn",
    "Canvas/HUD/LooksBtn",
    "Canvas/HUD/CatsBtn",
    "Canvas/HUD/AwardsBtn",
    "Canvas/HUD/GamesBtn",
    "Canvas/HUD/GamesHint",
    "Canvas/PlayerControlls/MoveStick",
    "Canvas/PlayerControlls/MissionText",
    "Canvas/PlayerControlls/ItemName",
    "Canvas/PlayerControlls/Actions/PickBtn",
    "Canvas/PlayerControlls/Actions/SpecialPickBtn",
    "Canvas/PlayerControlls/Actions/HomeAreaBtn",
    "Canvas/PlayerControlls/Actions/ThrowBtn",
    "Canvas/PlayerControlls/Actions/FeedBtn",
    "Canvas/PlayerControlls/PoopPee/PoopBtn",
    "Canvas/PlayerControlls/PoopPee/PoopBar",
    "Canvas/PlayerControlls/PoopPee/PoopCount",
    "Canvas/PlayerControlls/PoopPee/PeeBtn",
    "Canvas/PlayerControlls/PoopPee/PeeBar",
    "Canvas/PlayerControlls/PoopPee/PeeCount",
};

// At home also the decoration button (shown on the rat's rug).
const char* const kChefHomeHud[] = {"DecorCanvas/DecorBtn"};

const char* const kChefPanels[] = {"Canvas/PausePanel", "Canvas/SettingsPanel", "Canvas/ShopPanel",
                                   "Canvas/SpecialEffect", "Canvas/MouseChangePanel"};

TEST(HudLayout, TheChefScenesHudNeitherOverlapsNorLeavesTheWindow) {
    PRANK_NEED_GL(gl);
    game::RegisterGameComponents();
    for (const char* scene : {"Cat Cheff Game", "Cheff n Mouse"}) {
        SCOPED_TRACE(scene);
        World world;
        ASSERT_TRUE(world.LoadBuildList(world.contentDir() / "scenes" / "build.json").ok);
        // A player past the cut scene and the tutorial: the plain play HUD.
        world.prefs().SetInt("cutscene", 1);
        world.prefs().SetInt("newtutorial", 1);
        world.LoadScene(scene);
        world.Advance(0.5f, 1.0f / 60);
        for (GameObject* panel : Objects(world, kChefPanels)) panel->SetActive(false);
        std::vector<GameObject*> hud = ShownObjects(world, kChefHud);
        // Texts the quests fill in later: a mission line as long as they get.
        for (GameObject* o : hud)
            if (Text* text = o->GetComponent<Text>(); text && text->text.empty())
                text->text = "Hit 3 Object To the Granny!";
        if (world.FindPath("DecorCanvas")) {
            const std::vector<GameObject*> home = ShownObjects(world, kChefHomeHud);
            hud.insert(hud.end(), home.begin(), home.end());
        }
        const std::vector<GameObject*> panels = Objects(world, kChefPanels);
        ASSERT_EQ(panels.size(), std::size(kChefPanels));
        ExpectLaidOutAtEveryShape(*gl, world, hud, panels);
    }
}

}  // namespace
}  // namespace engine::gl::testing

#endif  // PRANK_HAVE_GL
