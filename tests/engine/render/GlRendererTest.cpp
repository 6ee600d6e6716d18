// The desktop renderer on a fixed scene, drawn offscreen: shapes appear in their colours where the
// camera sees them, the sky is the camera's clear colour, UI images fill from the left, texts draw
// pixels, buttons click through Button::Press, and a screenshot is a readable PNG.
#include <gtest/gtest.h>

#if PRANK_HAVE_GL

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchPad.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlPoses.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/StillCasters.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Ui.h"
#include "tests/engine/render/GlTestContext.h"

namespace engine::gl::testing {
namespace {

constexpr Color kSky{0.1f, 0.2f, 0.6f, 1.0f};

bool Near(glm::ivec4 px, glm::ivec3 rgb, int tolerance) {
    return std::abs(px.r - rgb.r) <= tolerance && std::abs(px.g - rgb.g) <= tolerance &&
           std::abs(px.b - rgb.b) <= tolerance;
}

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = world_.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 1, -6});
        camera_ = cam->AddComponent<Camera>();
        camera_->clearColor = kSky;
        camera_->screenSize = {float(GlTestContext::kWidth), float(GlTestContext::kHeight)};
    }
    ShapeRenderer& AddShape(const std::string& name, ShapeKind kind, glm::vec3 at, Color color) {
        GameObject* o = world_.CreateObject(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<ShapeRenderer>();
        s->shape = kind;
        s->color = color;
        return *s;
    }
    // Window pixel (top-left origin) where a world point is seen.
    glm::ivec2 Seen(glm::vec3 p) const {
        const glm::vec3 s = camera_->WorldToScreenPoint(p);
        return {int(s.x), GlTestContext::kHeight - 1 - int(s.y)};
    }
    GameObject* AddCanvas() {
        GameObject* canvas = world_.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        return canvas;
    }
    GameObject* AddElement(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
        GameObject* o = world_.CreateObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchor = anchor;
        rt->size = size;
        return o;
    }
    World world_;
    Camera* camera_ = nullptr;
};

TEST_F(GlRendererTest, ShapesAppearInTheirColoursWhereTheCameraSeesThem) {
    PRANK_NEED_GL(gl);
    struct Case {
        ShapeKind kind;
        glm::vec3 at;
        Color color;
    };
    const std::vector<Case> cases = {{ShapeKind::Box, {-2.2f, 1, 0}, {0.9f, 0.1f, 0.1f, 1}},
                                     {ShapeKind::Sphere, {-0.7f, 1, 0}, {0.1f, 0.9f, 0.1f, 1}},
                                     {ShapeKind::Capsule, {0.7f, 1, 0}, {0.9f, 0.9f, 0.1f, 1}},
                                     {ShapeKind::Cylinder, {2.2f, 1, 0}, {0.9f, 0.1f, 0.9f, 1}}};
    for (const Case& c : cases) AddShape("Shape", c.kind, c.at, c.color);
    gl->Draw(world_);
    EXPECT_EQ(gl->renderer->scene().stats().shapes, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumNames<ShapeKind>::kNames[size_t(c.kind)]));
        const glm::ivec2 p = Seen(c.at);
        const glm::ivec4 px = gl->At(p.x, p.y);
        // Lit between the ambient share and full light: the hue is the shape's.
        const glm::vec3 want = glm::vec3(c.color) * 255.0f;
        EXPECT_GT(px.r + px.g + px.b, 100) << px.r << "," << px.g << "," << px.b;
        EXPECT_EQ(px.r > 128, want.r > 128) << px.r;
        EXPECT_EQ(px.g > 128, want.g > 128) << px.g;
        EXPECT_EQ(px.b > 128, want.b > 128) << px.b;
    }
    EXPECT_TRUE(Near(gl->At(2, 2), {26, 51, 153}, 2)) << "the sky is the camera's clear colour";
}

TEST_F(GlRendererTest, HiddenInactiveAndTranslucentShapes) {
    PRANK_NEED_GL(gl);
    ShapeRenderer& hidden = AddShape("Hidden", ShapeKind::Box, {-1.5f, 1, 0}, {1, 0, 0, 1});
    hidden.visible = false;
    ShapeRenderer& off = AddShape("Off", ShapeKind::Box, {0, 1, 0}, {1, 0, 0, 1});
    off.gameObject().SetActive(false);
    ShapeRenderer& glass = AddShape("Glass", ShapeKind::Box, {1.5f, 1, 0}, {1, 0, 0, 0.5f});
    gl->Draw(world_);
    const glm::ivec2 h = Seen({-1.5f, 1, 0}), o = Seen({0, 1, 0}), g = Seen({1.5f, 1, 0});
    EXPECT_TRUE(Near(gl->At(h.x, h.y), {26, 51, 153}, 2));
    EXPECT_TRUE(Near(gl->At(o.x, o.y), {26, 51, 153}, 2));
    const glm::ivec4 mixed = gl->At(g.x, g.y);
    EXPECT_GT(mixed.r, 60);
    // Both faces of the glass blend over the sky (no face culling): a quarter of the sky is left.
    EXPECT_GT(mixed.b, 25) << "the sky shows through";
    EXPECT_LT(mixed.b, 140);
    (void)glass;
}

// Shapes that stand still are drawn, and cast their shadows, from batches after a while: the picture is
// the same as when each is drawn alone, and a shape that moves leaves the batch at once.
TEST_F(GlRendererTest, AStillShapesShadowIsTheSameOnceBatchedAndFollowsItWhenMoved) {
    PRANK_NEED_GL(gl);
    ShapeRenderer& floor = AddShape("Floor", ShapeKind::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    floor.size = {12, 0, 12};
    floor.castShadows = false;
    ShapeRenderer& box = AddShape("Box", ShapeKind::Box, {0, 1, 0}, {0.9f, 0.1f, 0.1f, 1});
    // The sun shines along (-0.35, -1, 0.45): the box's shadow falls behind it and to the left.
    const glm::ivec2 shade = Seen({-0.35f, 0, 0.45f}), sun = Seen({2.5f, 0, 0.45f});
    const auto brightness = [&](glm::ivec2 p) {
        const glm::ivec4 px = gl->At(p.x, p.y);
        return px.r + px.g + px.b;
    };
    const glm::ivec2 face = Seen({0, 1, -0.5f});
    gl->Draw(world_);
    const int alone = brightness(shade), sunlit = brightness(sun);
    const glm::ivec4 faceAlone = gl->At(face.x, face.y);
    EXPECT_LT(alone + 60, sunlit) << "the floor is darker in the box's shadow";
    for (int i = 0; i <= StillCasters::kSettleFrames; ++i) gl->Draw(world_);
    EXPECT_LT(gl->renderer->scene().stats().drawCalls, 4) << "the floor and the box come from batches";
    EXPECT_NEAR(brightness(shade), alone, 3) << "batched, the shadow is where it was";
    EXPECT_NEAR(brightness(sun), sunlit, 3);
    EXPECT_TRUE(Near(gl->At(face.x, face.y), glm::ivec3(faceAlone), 2)) << "and the box looks the same";
    box.transform().SetPosition({2.85f, 1, 0});
    gl->Draw(world_);
    EXPECT_LT(alone + 60, brightness(shade)) << "moved: its old place is sunlit";
    EXPECT_LT(brightness(sun), alone + 10) << "and the shadow went with it";
}

// An upper animator layer weighed in poses the parts its state names over the base layer's: the shipped
// cat poses raise and bend the tail while carrying. Nothing moves while the layer is weighed out.
TEST_F(GlRendererTest, AWeighedInUpperLayerPosesThePartsItNames) {
    PRANK_NEED_GL(gl);
    auto controller = AnimatorController::Parse(R"({"name": "rig", "parameters": [], "layers": [
        {"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 100, "loop": true}]},
        {"name": "Hands", "defaultState": "Carry", "weight": 0, "states": [{"name": "Carry", "length": 1, "loop": true}]}]})",
                                                "rig.json");
    ASSERT_TRUE(controller.ok) << controller.message;
    GameObject* rig = world_.CreateObject("Rig");
    Animator* animator = rig->AddComponent<Animator>();
    animator->SetController(*controller);
    rig->AddComponent<PoseRig>()->poses = "anim/cat.pose.json";
    GameObject* tail = world_.CreateObject("Tail", &rig->transform());
    GameObject* stick = world_.CreateObject("Stick", &tail->transform());
    stick->transform().SetLocalPosition({0, 0.6f, 0});
    auto* shape = stick->AddComponent<ShapeRenderer>();
    shape->size = {0.15f, 1.2f, 0.15f};
    shape->color = {0.9f, 0.1f, 0.1f, 1};
    const glm::ivec2 tip = Seen({0, 1.1f, 0});
    for (const float weight : {0.0f, 1.0f}) {
        SCOPED_TRACE(weight);
        animator->SetLayerWeight(1, weight);
        gl->Draw(world_);
        const glm::ivec4 px = gl->At(tip.x, tip.y);
        EXPECT_EQ(px.r > 128 && px.g < 80, weight == 0) << "the stick's tip stands up unless carried";
    }
    EXPECT_EQ(tail->transform().localRotation(), glm::quat(1, 0, 0, 0)) << "posing never moves the objects";
}

// What the camera cannot see is not drawn (behind it, beside it, beyond the far plane), yet a shape
// just behind the camera still casts its shadow into the view; a large shape whose centre is out of
// view but whose bulk reaches in is drawn.
TEST_F(GlRendererTest, ShapesOutsideTheViewAreCulledButStillCastShadows) {
    PRANK_NEED_GL(gl);
    AddShape("Floor", ShapeKind::Box, {0, -0.05f, 0}, {0.8f, 0.8f, 0.8f, 1}).size = {40, 0.1f, 40};
    AddShape("Behind", ShapeKind::Box, {0, 1, -12}, {1, 0, 0, 1});
    AddShape("FarBeside", ShapeKind::Box, {40, 1, 0}, {1, 0, 0, 1});
    AddShape("Wide", ShapeKind::Box, {-9, 1, 4}, {0, 1, 0, 1}).size = {16, 1, 1};
    gl->Draw(world_);
    EXPECT_EQ(gl->renderer->scene().stats().shapes, 2);  // the floor and the wide box
    // The box behind still takes part in the sun's pass; the one far beside is skipped altogether.
    EXPECT_EQ(gl->renderer->scene().stats().culled, 1);
    const glm::ivec2 w = Seen({-1.5f, 1, 4});
    const glm::ivec4 wide = gl->At(w.x, w.y);
    EXPECT_GT(wide.g, 100) << "the wide box reaches into the view";

    // A tall pillar behind the camera, the sun shining forward past it: its shadow falls on the
    // floor in view, though the pillar itself is culled.
    SceneRenderer& scene = gl->renderer->scene();
    const glm::vec3 light = scene.lightDirection;
    scene.lightDirection = {0, -1, 1.2f};
    gl->Draw(world_);
    const glm::ivec2 f = Seen({0, 0, -2.5f});
    const glm::ivec4 lit = gl->At(f.x, f.y);
    ShapeRenderer& pillar = AddShape("Pillar", ShapeKind::Box, {0, 5, -12}, {1, 1, 1, 1});
    pillar.size = {2, 10, 0.5f};
    gl->Draw(world_);
    const glm::ivec4 shaded = gl->At(f.x, f.y);
    EXPECT_EQ(gl->renderer->scene().stats().shapes, 2);
    EXPECT_LT(shaded.r + shaded.g + shaded.b, lit.r + lit.g + lit.b - 30) << "the culled pillar's shadow";
    scene.lightDirection = light;
}

// Translucent shapes blend farthest first whatever order they were made in: a near red pane over a
// far green one shows more red than green, and the other way round.
TEST_F(GlRendererTest, TranslucentShapesBlendFarthestFirst) {
    PRANK_NEED_GL(gl);
    for (bool nearMadeFirst : {true, false}) {
        SCOPED_TRACE(nearMadeFirst ? "near made first" : "far made first");
        std::vector<GameObject*> panes;
        auto pane = [&](const char* name, float z, Color c) {
            ShapeRenderer& s = AddShape(name, ShapeKind::Box, {0, 1, z}, c);
            s.size = {2, 2, 0.05f};
            s.lit = false;
            panes.push_back(&s.gameObject());
        };
        if (nearMadeFirst) pane("Near", -2, {1, 0, 0, 0.6f});
        pane("Far", 1, {0, 1, 0, 0.6f});
        if (!nearMadeFirst) pane("Near", -2, {1, 0, 0, 0.6f});
        gl->Draw(world_);
        const glm::ivec2 p = Seen({0, 1, -2});
        const glm::ivec4 px = gl->At(p.x, p.y);
        EXPECT_GT(px.r, px.g) << px.r << "," << px.g;
        for (GameObject* o : panes) world_.DestroyImmediate(o);
    }
}

// An Outline on an object rims its shapes and its children's: just outside the box's edge the rim's
// colour shows, and nothing once the outline is off.
TEST_F(GlRendererTest, OutlinesRimTheShapesBelowThem) {
    PRANK_NEED_GL(gl);
    GameObject* parent = world_.CreateObject("Item");
    auto* outline = parent->AddComponent<Outline>();
    outline->outlineColor = {1, 1, 0, 1};
    outline->outlineWidth = 0.1f;
    GameObject* child = world_.CreateObject("Model", &parent->transform());
    child->transform().SetPosition({0, 1, 0});
    child->AddComponent<ShapeRenderer>()->color = {0, 0, 1, 1};
    gl->Draw(world_);
    EXPECT_EQ(gl->renderer->scene().stats().outlines, 1);
    const glm::ivec2 rim = Seen({0.55f, 1, -0.5f});  // 5 cm outside the box's right edge
    EXPECT_TRUE(Near(gl->At(rim.x, rim.y), {255, 255, 0}, 8));
    outline->SetEnabled(false);
    gl->Draw(world_);
    EXPECT_EQ(gl->renderer->scene().stats().outlines, 0);
    EXPECT_TRUE(Near(gl->At(rim.x, rim.y), {26, 51, 153}, 2));
}

TEST_F(GlRendererTest, NoMainCameraClearsToGrey) {
    PRANK_NEED_GL(gl);
    camera_->gameObject().SetTag("Untagged");
    AddShape("Box", ShapeKind::Box, {0, 1, 0}, {1, 0, 0, 1});
    gl->Draw(world_);
    EXPECT_TRUE(Near(gl->At(160, 90), {64, 64, 64}, 2));
}

TEST_F(GlRendererTest, ParticlesDrawWhilePlaying) {
    PRANK_NEED_GL(gl);
    GameObject* fx = world_.CreateObject("Burst");
    fx->transform().SetPosition({0, 1, 0});
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->color = {1, 0.8f, 0, 1};
    particles->duration = 2;
    particles->Play();
    world_.Step(0.1f);
    gl->Draw(world_);
    EXPECT_EQ(gl->renderer->scene().stats().particles, 1);
    const int lit = gl->Count({0, 0}, {320, 180}, [](glm::ivec4 px) { return px.r > 120 && px.b < 60; });
    EXPECT_GT(lit, 20);
    particles->Stop();
    gl->Draw(world_);
    EXPECT_EQ(gl->renderer->scene().stats().particles, 0);
}

TEST_F(GlRendererTest, UiImagesFillFromTheLeftAndTextsDrawPixels) {
    PRANK_NEED_GL(gl);
    GameObject* canvas = AddCanvas();
    // Reference 1280x720 onto 320x180: a quarter. The bar: 800x80 at the centre -> 200x20 pixels.
    GameObject* bar = AddElement(canvas, "Bar", {0.5f, 0.5f}, {800, 80});
    auto* image = bar->AddComponent<Image>();
    image->color = {0, 1, 0, 1};
    image->SetFillAmount(0.5f);
    GameObject* title = AddElement(canvas, "Title", {0.5f, 0.85f}, {1000, 120});
    auto* text = title->AddComponent<Text>();
    text->text = "HELLO";
    text->fontSize = 80;
    text->color = {1, 1, 1, 1};
    gl->Draw(world_);
    UiRect rect;
    ASSERT_TRUE(gl->renderer->ui().RectOf(*bar, rect));
    EXPECT_NEAR(rect.min.x, 60, 0.5f);
    EXPECT_NEAR(rect.max.x, 260, 0.5f);
    EXPECT_NEAR(rect.min.y, 80, 0.5f);
    auto green = [](glm::ivec4 px) { return px.g > 200 && px.r < 40; };
    EXPECT_GT(gl->Count({62, 82}, {158, 98}, green), 96 * 16 - 10) << "left half filled";
    EXPECT_EQ(gl->Count({162, 82}, {258, 98}, green), 0) << "right half empty";
    auto white = [](glm::ivec4 px) { return px.r > 200 && px.g > 200 && px.b > 200; };
    ASSERT_TRUE(gl->renderer->ui().RectOf(*title, rect));
    const int inked = gl->Count(rect.min, rect.max, white);
    EXPECT_GT(inked, 80) << "the text's glyphs are drawn";
    EXPECT_EQ(gl->renderer->ui().textsDrawn(), 1);
    title->SetActive(false);
    gl->Draw(world_);
    EXPECT_EQ(gl->Count(rect.min, rect.max, white), 0) << "hidden panels draw nothing";
}

TEST_F(GlRendererTest, ClickingAButtonPressesItOnlyWhenReleasedOnIt) {
    PRANK_NEED_GL(gl);
    GameObject* canvas = AddCanvas();
    GameObject* b = AddElement(canvas, "Play", {0.25f, 0.5f}, {200, 100});
    b->AddComponent<Image>()->color = {0.2f, 0.2f, 0.8f, 1};
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    gl->Draw(world_);
    UiRect rect;
    ASSERT_TRUE(gl->renderer->ui().RectOf(*b, rect));
    const glm::vec2 on = rect.Centre(), off{300, 170};
    auto frame = [&](glm::vec2 at, bool pressed, bool held, bool released) {
        UiPointer p;
        p.position = at;
        p.pressed = pressed;
        p.held = held;
        p.released = released;
        gl->Draw(world_, p);
    };
    frame(on, true, true, false);
    EXPECT_TRUE(gl->renderer->ui().PointerOverUi());
    frame(on, false, false, true);
    EXPECT_EQ(clicks, 1);
    frame(on, true, true, false);
    frame(off, false, false, true);
    EXPECT_EQ(clicks, 1) << "released elsewhere: no click";
    button->interactable = false;
    frame(on, true, true, false);
    frame(on, false, false, true);
    EXPECT_EQ(clicks, 1) << "not interactable";
}

// A pop-up over a button: its background takes the click; a press that began in the frame it
// appeared is not delivered to it; a lower panel waits, undrawn, while a higher one shows.
TEST_F(GlRendererTest, ModalPanelsTakeTheirClicksAndShowOneAtATime) {
    PRANK_NEED_GL(gl);
    GameObject* canvas = AddCanvas();
    GameObject* behind = AddElement(canvas, "Video", {0.5f, 0.5f}, {300, 200});
    behind->AddComponent<Image>();
    int videos = 0, oks = 0;
    behind->AddComponent<Button>()->AddListener([&] { ++videos; });
    GameObject* popup = AddElement(canvas, "NoMoney", {0.5f, 0.5f}, {600, 400});
    popup->AddComponent<Image>()->raycastTarget = false;  // even a see-through background blocks
    popup->AddComponent<ModalPanel>();
    GameObject* ok = AddElement(popup, "Ok", {0.5f, 0.1f}, {100, 60});
    ok->AddComponent<Image>();
    ok->AddComponent<Button>()->AddListener([&] { ++oks; });
    popup->SetActive(false);
    auto click = [&](glm::vec2 at, bool appearFirst) {
        UiPointer p;
        p.position = at;
        p.pressed = p.held = true;
        if (appearFirst) popup->SetActive(true);
        gl->Draw(world_, p);
        p.pressed = p.held = false;
        p.released = true;
        gl->Draw(world_, p);
    };
    gl->Draw(world_);
    UiRect videoRect, okRect;
    ASSERT_TRUE(gl->renderer->ui().RectOf(*behind, videoRect));
    click(videoRect.Centre(), true);
    EXPECT_EQ(videos, 0) << "the pop-up that appeared under the press takes it";
    ASSERT_TRUE(gl->renderer->ui().RectOf(*ok, okRect));
    click(okRect.Centre(), false);
    click(videoRect.Centre(), false);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(videos, 0) << "the background blocks the button behind";

    GameObject* pause = AddElement(canvas, "Pause", {0.5f, 0.5f}, {200, 100});
    pause->AddComponent<Image>();
    pause->AddComponent<ModalPanel>()->priority = 2;
    gl->Draw(world_);
    EXPECT_FALSE(gl->renderer->ui().RectOf(*ok, okRect)) << "waits for the pause panel";
    EXPECT_TRUE(gl->renderer->ui().RectOf(*pause, okRect));
    pause->SetActive(false);
    gl->Draw(world_);
    EXPECT_TRUE(gl->renderer->ui().RectOf(*ok, okRect));
}

// Three fingers at once, as on a phone: one thumb on the stick, the other dragging the look pad, a
// third tapping a button; each is followed on its own, and lifting one leaves the others.
TEST_F(GlRendererTest, SeveralFingersDriveTheStickTheLookPadAndAButtonTogether) {
    PRANK_NEED_GL(gl);
    GameObject* canvas = AddCanvas();
    GameObject* stickObject = AddElement(canvas, "Stick", {0.2f, 0.3f}, {300, 300});
    stickObject->AddComponent<Image>()->color = {1, 1, 1, 0.25f};
    auto* stick = stickObject->AddComponent<Joystick>();
    stick->radius = 80;
    GameObject* pad = AddElement(canvas, "LookPad", {0.75f, 0.5f}, {600, 720});
    pad->AddComponent<Image>()->color = {0, 0, 0, 0};  // see-through, as the shipped look pad
    pad->AddComponent<TouchPad>();
    GameObject* pick = AddElement(canvas, "Pick", {0.9f, 0.15f}, {150, 150});
    pick->AddComponent<Image>();
    int picks = 0;
    pick->AddComponent<Button>()->AddListener([&] { ++picks; });
    InputSystem& input = world_.GetSystem<InputSystem>();
    gl->Draw(world_);
    UiRect stickRect, padRect, pickRect;
    ASSERT_TRUE(gl->renderer->ui().RectOf(stick->gameObject(), stickRect));
    ASSERT_TRUE(gl->renderer->ui().RectOf(*pad, padRect));
    ASSERT_TRUE(gl->renderer->ui().RectOf(*pick, pickRect));
    const float px = gl->renderer->ui().scale();  // window pixels per reference pixel
    auto finger = [](int64_t id, glm::vec2 at, bool pressed, bool held, bool released) {
        UiPointer f;
        f.id = id;
        f.position = at;
        f.pressed = pressed;
        f.held = held;
        f.released = released;
        return f;
    };
    auto frame = [&](std::vector<UiPointer> fingers) {
        gl->renderer->BeginFrame(world_);
        UiPointer mouse;
        mouse.available = false;
        gl->renderer->DrawUi(world_, mouse, fingers);
        gl->renderer->EndFrame();
        gl->window->Swap();
        world_.Step(1.0f / 60);
    };
    const glm::vec2 s0 = stickRect.Centre(), p0 = padRect.Centre(), b0 = pickRect.Centre();
    frame({finger(1, s0, true, true, false), finger(2, p0, true, true, false)});
    frame({finger(1, s0 + glm::vec2(0, -80 * px), false, true, false),
           finger(2, p0 + glm::vec2(30 * px, 0), false, true, false), finger(3, b0, true, true, false)});
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-3f) << "dragged up a full radius";
    EXPECT_GT(input.GetLookDelta().x, 0.0f) << "the look pad turned right";
    frame({finger(1, s0 + glm::vec2(0, -80 * px), false, true, false),
           finger(2, p0 + glm::vec2(30 * px, 0), false, true, false), finger(3, b0, false, false, true)});
    EXPECT_EQ(picks, 1) << "the third finger tapped Pick while the others held on";
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-3f);
    frame({finger(2, p0 + glm::vec2(30 * px, 0), false, true, false)});  // the walking thumb lifts
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-3f) << "released, it springs back";
    frame({});
}

TEST_F(GlRendererTest, ScreenshotIsAPngOfTheFrame) {
    PRANK_NEED_GL(gl);
    AddShape("Box", ShapeKind::Box, {0, 1, 0}, {1, 0, 0, 1});
    gl->Draw(world_);
    const auto file =
        std::filesystem::temp_directory_path() / ("shot-" + std::to_string(::getpid())) / "frame.png";
    Status written = WritePng(file, gl->pixels, gl->size);
    ASSERT_TRUE(written.ok) << written.message;
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove_all(file.parent_path());
    EXPECT_FALSE(WritePng(file, {}, {0, 0}).ok);
}

TEST(GlMeshes, ObjFilesGiveTrianglesAndBadOnesSayWhy) {
    Result<MeshData> quad = ParseObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    ASSERT_TRUE(quad.ok) << quad.message;
    EXPECT_EQ(quad->indices.size(), 6u) << "a quad is two triangles";
    Result<MeshData> relative = ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3/1/1 -2/2/2 -1/3/3\n");
    EXPECT_TRUE(relative.ok) << relative.message;
    Result<MeshData> shortVertex = ParseObj("v 0 0\n");
    EXPECT_FALSE(shortVertex.ok);
    EXPECT_NE(shortVertex.message.find("line 1"), std::string::npos) << shortVertex.message;
    Result<MeshData> noFaces = ParseObj("v 0 0 0\n");
    EXPECT_FALSE(noFaces.ok);
    EXPECT_EQ(noFaces.message, "no faces");
    // Vertex colours: the common extension, a colour for every corner of the faces using the vertex.
    Result<MeshData> colored = ParseObj("v 0 0 0 1 0 0\nv 1 0 0 1 0 0\nv 0 1 0 0 0 1\nf 1 2 3\n");
    ASSERT_TRUE(colored.ok) << colored.message;
    ASSERT_EQ(colored->vertices.size(), 3u);
    EXPECT_EQ(colored->vertices[0].color, glm::vec3(1, 0, 0));
    EXPECT_EQ(colored->vertices[2].color, glm::vec3(0, 0, 1));
    Result<MeshData> shortColour = ParseObj("v 0 0 0 1 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    EXPECT_FALSE(shortColour.ok);
    EXPECT_NE(shortColour.message.find("colour"), std::string::npos) << shortColour.message;
}

TEST(GlPoses, KeysAreEasedAndAStateWithoutPoseUsesTheFallback) {
    Result<PoseSet> parsed = ParsePoses(R"({"generated": "x", "fallback": "Idle", "states": {
        "Idle": {"Head": [[0, 0, 0, 0], [1, 0, 90, 0]]},
        "Walk": {"Leg": [[0, 40, 0, 0], [0.5, -40, 0, 0, 0, 0.1, 0], [1, 40, 0, 0]]}}})");
    ASSERT_TRUE(parsed.ok) << parsed.message;
    const PoseSet& set = *parsed;
    ASSERT_NE(set.Find("Walk"), nullptr);
    EXPECT_EQ(set.Find("Jump"), set.Find("Idle"));
    const PoseTrack* leg = set.Find("Walk")->Find("Leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(set.Find("Walk")->Find("Arm"), nullptr);
    // Halfway between keys is halfway turned; a quarter of the way, eased, is less than a quarter.
    const glm::vec3 down(0, -1, 0);
    const glm::vec3 mid = glm::vec3(leg->At(0.5f) * glm::vec4(down, 1));
    EXPECT_NEAR(mid.y, -std::cos(glm::radians(40.0f)) + 0.1f, 1e-4);
    const glm::mat4 quarter = leg->At(0.125f);  // an eighth of the cycle: a quarter of the first swing
    const float turned = std::acos(std::clamp(glm::mat3(quarter)[1][1], -1.0f, 1.0f));
    EXPECT_GT(glm::degrees(turned), 40.0f - 80.0f * 0.25f);
}

TEST(GlPoses, MalformedFilesSayWhatIsWrong) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[1, 2]", "JSON object"},
        {R"({"states": 3})", "\"states\""},
        {R"({"states": {"Walk": []}})", "state \"Walk\""},
        {R"({"states": {"Walk": {"Leg": [[0, 1, 2]]}}})", "part \"Leg\""},
        {R"({"states": {"Walk": {"Leg": [[0, 1, 2, "x"]]}}})", "a key is"},
        {R"({"fallback": "Run", "states": {"Walk": {}}})", "fallback \"Run\""},
    };
    for (const auto& c : cases) {
        Result<PoseSet> parsed = ParsePoses(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_NE(parsed.message.find(c.says), std::string::npos) << c.text << ": " << parsed.message;
    }
}

}  // namespace
}  // namespace engine::gl::testing

#else

TEST(GlRenderer, NotBuilt) {
    GTEST_SKIP()
        << "built without the desktop renderer (PRANK_DESKTOP off, or SDL2/OpenGL/imgui/stb missing)";
}

#endif
