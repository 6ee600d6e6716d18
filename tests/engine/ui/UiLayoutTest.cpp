// Where an element sits on the screen headless: anchors, pivots and sizes down a canvas tree, the
// full-screen layer rule, other screen shapes, and moving an element's pivot to a point.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// The canvas object is made by a member initializer and gets its Canvas component in SetUp, before
// the test body. No screen size is stored: the tests pass one to each query, so one tree can be
// laid out for several window shapes.
struct UiLayoutFixture : ::testing::Test {
    World world;
    GameObject* canvas = world.CreateObject("Canvas");
    void SetUp() override { canvas->AddComponent<Canvas>(); }
    // The anchor is a fraction of the parent's rectangle, and at is the offset from that point to
    // the element's pivot, which is the centre unless a test gives another.
    GameObject* Element(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 at,
                        glm::vec2 pivot = glm::vec2(0.5f)) {
        GameObject* o = world.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchor = anchor;
        rt->size = size;
        rt->anchoredPosition = at;
        rt->pivot = pivot;
        return o;
    }
};

TEST_F(UiLayoutFixture, PlacesElementsDownTheTreeAsTheDesktopDraws) {
    const glm::vec2 screen(1280, 720);
    GameObject* panel = Element("Panel", canvas, {0.5f, 0.5f}, {1000, 520}, {0, 0});
    // Panel spans (140, 100) to (1140, 620). Layer is larger, yet the dial's expected place needs
    // it to take the panel's rectangle: x = 140 + 0.2 * 1000 = 340 and y = 100 + 0.52 * 520 =
    // 370.4. With its own 1280 by 720 the dial would be at (256, 374.4).
    GameObject* layer = Element("Layer", panel, {0.5f, 0.5f}, {1280, 720}, {0, 0});  // fills its parent
    GameObject* plain = world.CreateObject("Plain", &layer->transform());            // passes it on
    GameObject* dial = Element("Dial", plain, {0.2f, 0.52f}, {220, 220}, {0, 0});
    GameObject* knob = Element("Knob", dial, {0.5f, 0.5f}, {56, 56}, {0, 90});
    GameObject* corner = Element("Corner", canvas, {1, 1}, {100, 50}, {-10, -10}, {1, 1});
    struct Case {
        GameObject* element;
        glm::vec2 pivot;
    };
    for (Case c : {Case{panel, {640, 360}}, Case{layer, {640, 360}}, Case{dial, {340, 370.4f}},
                   Case{knob, {340, 460.4f}}, Case{corner, {1270, 710}}}) {
        SCOPED_TRACE(c.element->name());
        const glm::vec2 p = ScreenPositionOf(*c.element, screen);
        EXPECT_NEAR(p.x, c.pivot.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pivot.y, 1e-3f);
    }
    // With pivot (1, 1) the rectangle's max is the pivot itself, and min is 100 and 50 less.
    const ScreenRect r = ScreenRectOf(*corner, screen);
    EXPECT_EQ(r.min, glm::vec2(1170, 660));
    EXPECT_EQ(r.max, glm::vec2(1270, 710));
    // A wider window keeps corner anchors in its corners.
    EXPECT_EQ(ScreenPositionOf(*corner, {1600, 720}), glm::vec2(1590, 710));
}

TEST_F(UiLayoutFixture, SetScreenPositionMovesThePivotThereAndLeavesAnElementWithoutARectAlone) {
    const glm::vec2 screen(1280, 720);
    GameObject* dial = Element("Dial", canvas, {0.25f, 0.5f}, {200, 200}, {0, 0});
    GameObject* knob = Element("Knob", dial, {0.5f, 0.5f}, {40, 40}, {0, 0});
    // The dial's centre is (0.25 * 1280, 0.5 * 720) = (320, 360), so the knob's offset from its
    // anchor becomes (400 - 320, 300 - 360) = (80, -60).
    SetScreenPosition(*knob, {400, 300}, screen);
    EXPECT_EQ(ScreenPositionOf(*knob, screen), glm::vec2(400, 300));
    EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(80, -60));
    GameObject* bare = world.CreateObject("Bare", &dial->transform());
    SetScreenPosition(*bare, {10, 10}, screen);
    EXPECT_EQ(ScreenPositionOf(*bare, screen), glm::vec2(320, 360)) << "the dial's centre, unchanged";
}

}  // namespace
}  // namespace engine
