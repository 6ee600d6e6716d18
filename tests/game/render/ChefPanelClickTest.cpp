// Clicks on the restaurant's pop-ups as the desktop renderer delivers them: the shop that too few coins
// open over the item table or a skin station's panel is on top and takes the click, not a button drawn
// under it, and does not wait hidden behind the panel that opened it.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "tests/engine/render/GlTestContext.h"

namespace engine::gl::testing {
namespace {

constexpr const char* kShop = "Canvas/ShopPanel";

// One desktop frame with the mouse at `at`, then a game step.
void Frame(GlTestContext& gl, World& world, glm::vec2 at, bool pressed, bool released) {
    UiPointer mouse;
    mouse.position = at;
    mouse.pressed = pressed;
    mouse.held = pressed;
    mouse.released = released;
    gl.renderer->BeginFrame(world);
    gl.renderer->DrawUi(world, mouse);
    gl.renderer->EndFrame();
    gl.window->Swap();
    world.Step(1.0f / 60);
}

// Where too few coins open the shop: a panel and its buy button.
struct Opener {
    const char* panel;
    const char* buy;
};

constexpr Opener kOpeners[] = {
    {"Canvas/ItemTable", "Canvas/ItemTable/Items/ItemLaserGun/PurchaseBtn/CoinsBtn"},
    {"Canvas/MouseChangePanel", "Canvas/MouseChangePanel/Station/BuyBtn"},
};

TEST(ChefPanelClick, TheShopThatTooFewCoinsOpenIsOnTopAndTakesTheClick) {
    PRANK_NEED_GL(gl);
    game::RegisterGameComponents();
    for (const Opener& opener : kOpeners) {
        SCOPED_TRACE(opener.panel);
        World world;
        ASSERT_TRUE(world.LoadBuildList(world.contentDir() / "scenes" / "build.json").ok);
        // Past the first-run tutorials and the opening shot.
        world.prefs().SetInt("GameTut", 1);
        world.prefs().SetInt("newtutorial", 1);
        world.prefs().SetInt("cutscene", 1);
        world.prefs().SetInt("CatCoins", 10);
        // A skin station entered last: its skin and price.
        world.prefs().SetInt("Mousebuy", 4);
        world.prefs().SetInt("priceformouse", 999);
        world.LoadScene("Cheff n Mouse");
        world.Advance(0.5f, 1.0f / 60);
        GameObject* panel = world.FindPath(opener.panel);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        world.Advance(0.1f, 1.0f / 60);
        GameObject* buy = world.FindPath(opener.buy);
        ASSERT_NE(buy, nullptr);
        buy->SetActive(true);
        ASSERT_TRUE(buy->GetComponent<Button>()->Press());
        GameObject* shop = world.FindPath(kShop);
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->activeInHierarchy()) << "too few coins open the shop";
        Frame(*gl, world, {-1, -1}, false, false);  // the shop on screen before the click
        UiRect close;
        ASSERT_TRUE(gl->renderer->ui().RectOf(*world.FindPath(std::string(kShop) + "/CloseBtn"), close))
            << "the shop is drawn";
        Frame(*gl, world, close.Centre(), true, false);
        Frame(*gl, world, close.Centre(), false, true);
        EXPECT_FALSE(shop->activeInHierarchy()) << "its Close button took the click";
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_EQ(world.prefs().GetInt("CatCoins"), 10);
    }
}

}  // namespace
}  // namespace engine::gl::testing

#endif  // PRANK_HAVE_GL
