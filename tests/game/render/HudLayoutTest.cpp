// The cat and chef scenes' HUDs, their panels and the menu's cat chooser laid out by the desktop
// renderer at the window shapes players use (16:9, 16:10, 4:3, 21:9 and small windows): nothing a
// player reads or presses overlaps anything else, and everything lies in the window above the desktop's
// controls bar. Checked on the rectangles the renderer drew, with the buttons play shows now and then
// (pick, throw, feed, decorate, the message offer's button, the environment bar) shown at once.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <string>

#include <initializer_list>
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
    float bar;  // [Units: px] the band the desktop's controls bar takes at this width (20 px a row)
};

constexpr Shape kShapes[] = {
    {"16:9", {1280, 720}, 46},  {"16:10", {1440, 900}, 46}, {"4:3", {1024, 768}, 66},
    {"21:9", {2560, 1080}, 26}, {"small", {900, 700}, 66},  {"tiny", {640, 360}, 106},
};

// A screen of a scene: what shows together on it, each a thing a player reads or presses, and the
// panels a player answers there, each shown on its own. `banner`: the shipped configuration shows the
// bottom banner over it, whose spot nothing there may take.
struct Screen {
    const char* scene;
    bool banner;
    std::vector<const char*> shown;
    std::vector<const char*> panels;
};

// The chef scenes in play share one HUD: the manager's buttons and bars, the shop's and the extras'
// buttons, the poop and pee stocks and every action button the mouse's interactions show.
std::vector<const char*> ChefHud(std::initializer_list<const char*> extra = {}) {
    std::vector<const char*> shown = {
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
        "Canvas/PlayerControlls/Actions/ThrowBtn",
        "Canvas/PlayerControlls/Actions/FeedBtn",
        "Canvas/PlayerControlls/Actions/HomeAreaBtn",
        "Canvas/PlayerControlls/PoopPee/PoopBtn",
        "Canvas/PlayerControlls/PoopPee/PoopBar",
        "Canvas/PlayerControlls/PoopPee/PoopCount",
        "Canvas/PlayerControlls/PoopPee/PeeBtn",
        "Canvas/PlayerControlls/PoopPee/PeeBar",
        "Canvas/PlayerControlls/PoopPee/PeeCount",
    };
    shown.insert(shown.end(), extra);
    return shown;
}

const std::vector<const char*> kChefPanels = {
    "Canvas/PausePanel",       "Canvas/SettingsPanel", "Canvas/ShopPanel",  "Canvas/SpecialEffect",
    "Canvas/MouseChangePanel", "Canvas/ItemTable",     "Canvas/AwardsPanel"};

const Screen kScreens[] = {
    {"Cat Main GamePlay",
     true,
     {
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
     },
     {"Canvas/FailPanel", "Canvas/SettingsPanel", "Canvas/Promotions/Promo0", "SkillOffer/Panel"}},
    // The menu's cat chooser with an unowned cat: its skin tiles along the bottom (the medium rectangle
    // replaces the banner while it is open).
    {"MainMenu",
     false,
     {
         "Canvas/SkinShop/Coins",
         "Canvas/SkinShop/Chooser/Content/Title",
         "Canvas/SkinShop/Chooser/Content/PrevBtn",
         "Canvas/SkinShop/Chooser/Content/NextBtn",
         "Canvas/SkinShop/Chooser/Content/PriceTag",
         "Canvas/SkinShop/Chooser/Content/BuyBtn",
         "Canvas/SkinShop/Chooser/Content/VideoBtn",
         "Canvas/SkinShop/Chooser/Content/BackBtn",
         "Canvas/SkinShop/Chooser/Content/Skin0",
         "Canvas/SkinShop/Chooser/Content/Skin3",
         "Canvas/SkinShop/Chooser/Content/Skin6",
     },
     {}},
    // The chef scenes in play.
    {"Cheff n Mouse", true, ChefHud(), kChefPanels},
    // At home also the decoration button its rug shows.
    {"Cat Cheff Game", true, ChefHud({"DecorCanvas/DecorBtn"}), kChefPanels},
    // The chef's look chooser with an unowned look.
    {"Cheff n Mouse",
     true,
     {
         "Canvas/LookChooser/Content/Title",
         "Canvas/LookChooser/Content/PrevBtn",
         "Canvas/LookChooser/Content/NextBtn",
         "Canvas/LookChooser/Content/Price",
         "Canvas/LookChooser/Content/BuyBtn",
         "Canvas/LookChooser/Content/VideoBtn",
         "Canvas/LookChooser/Content/CloseBtn",
     },
     {}},
};

// Where network M's banner sits: 300 x 50 dp (the shipped configuration's fixed width) at the bottom centre
// of the UI's area, 1 dp a reference pixel.
UiRect BannerSpot(const UiRenderer& ui) {
    const UiRect& area = ui.area();
    const glm::vec2 size = glm::vec2(300, 50) * ui.scale();
    const float left = (area.min.x + area.max.x - size.x) * 0.5f;
    return {{left, area.max.y - size.y}, {left + size.x, area.max.y}};
}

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

// Everything lies in the window above the controls bar.
bool Inside(const UiRect& r, const Shape& shape) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= float(shape.size.x) &&
           r.max.y <= float(shape.size.y) - shape.bar;
}

TEST(HudLayout, NothingOverlapsAndAllFitsAboveTheControlsBarAtEveryWindowShape) {
    PRANK_NEED_GL(gl);
    game::RegisterGameComponents();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.scene);
        World world;
        ASSERT_TRUE(world.LoadBuildList(world.contentDir() / "scenes" / "build.json").ok);
        world.prefs().SetInt("FirstOpen", 1);
        world.prefs().SetInt("StartCut", 1);
        world.LoadScene(screen.scene);
        world.Advance(0.5f, 1.0f / 60);
        std::vector<GameObject*> shown;
        for (const char* path : screen.shown) {
            GameObject* o = world.FindPath(path);
            ASSERT_NE(o, nullptr) << path;
            // Shown with its parents (the cut scene's screen sits under its own, finished, root).
            for (Transform* up = &o->transform(); up; up = up->parent()) up->gameObject().SetActive(true);
            // A text that play fills later (a quest's mission, a price) is measured with words in it.
            if (Text* text = o->GetComponent<Text>(); text && text->text.empty())
                text->text = "Hit 3 objects!";
            shown.push_back(o);
        }
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(shape.name);
            gl->renderer->SetBottomInset(shape.bar);
            const UiRenderer& ui = LayOut(*gl, world, shape.size);
            std::vector<UiRect> rects(shown.size());
            for (size_t i = 0; i < shown.size(); ++i) {
                ASSERT_TRUE(ui.RectOf(*shown[i], rects[i])) << shown[i]->Path() << " is not drawn";
                EXPECT_TRUE(Inside(rects[i], shape)) << shown[i]->Path();
                if (screen.banner) {
                    EXPECT_FALSE(Overlap(rects[i], BannerSpot(ui)))
                        << shown[i]->Path() << " is under the banner";
                }
            }
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(rects[i], rects[j]))
                        << shown[i]->Path() << " overlaps " << shown[j]->Path();
        }
        for (const char* path : screen.panels) {
            GameObject* panel = world.FindPath(path);
            ASSERT_NE(panel, nullptr) << path;
            panel->SetActive(true);
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(std::string(path) + " at " + shape.name);
                gl->renderer->SetBottomInset(shape.bar);
                const UiRenderer& ui = LayOut(*gl, world, shape.size);
                UiRect rect;
                ASSERT_TRUE(ui.RectOf(*panel, rect)) << "not drawn";
                EXPECT_TRUE(Inside(rect, shape));
            }
            panel->SetActive(false);
        }
    }
    gl->renderer->SetBottomInset(0);
}

}  // namespace
}  // namespace engine::gl::testing

#endif  // PRANK_HAVE_GL
