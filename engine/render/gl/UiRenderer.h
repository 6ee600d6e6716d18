// UiRenderer: draws the scene's screen-space UI (every active Canvas tree, canvases by sortOrder,
// elements in tree order so later ones cover earlier ones) into an ImGui draw list, and turns the
// mouse into UI events: a click released on the button it went down on presses it (Button::Press, so
// the scene's bindings run), and a drag that starts on a Joystick or TouchPad is delivered to it.
//
// Placement follows RectTransform: reference pixels of a 1280 x 720 screen, anchors in the parent's
// rectangle (an object without a RectTransform passes its parent's on; the canvas is the whole
// window, so corner anchors stay in the corners at 4:3 or 21:9), sizes scaled uniformly so the whole
// reference screen fits the window. A centred element of exactly the reference size is a full-screen
// layer and fills its parent. A bottom inset (SetBottomInset) keeps a band at the window's bottom for
// the app's own bar: the UI is laid out, scaled and hit-tested in the window above it. Images are their
// colour (times their sprite), filled from the left by their fill amount; texts are centred in their
// rectangle and wrapped to its width.
//
// Modal panels (ModalPanel): one at a time, the top one (ModalPanel::Top) drawn after every canvas;
// the others are not drawn and take nothing until it closes. A modal panel's whole rectangle takes the
// clicks that land on it. A press lands only on what was on screen the frame before, so a click begun
// as a panel appears is never delivered to it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class World;
class GameObject;
class Button;
class Component;
class ModalPanel;
}  // namespace engine

namespace engine::gl {

class GlTextures;

// The mouse, or one finger on a touch screen, as the UI sees it, in window pixels from the top-left.
struct UiPointer {
    int64_t id = -1;  // the finger (any value but -1); -1 the mouse
    glm::vec2 position{-1.0f};
    bool available = true;  // false while the pointer is captured for looking: no UI events
    bool pressed = false;   // went down this frame
    bool held = false;
    bool released = false;  // went up this frame
};

// A rectangle in window pixels, top-left origin.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

// What the pointers delivered to the UI, as it happens (a recording of the session listens).
class UiListener {
public:
    virtual ~UiListener() = default;
    virtual void OnPress(Button& button) = 0;
    // A drag receiver's events: `phase` 0 down, 1 move, 2 up; reference pixels as delivered.
    virtual void OnDrag(Component& receiver, int phase, glm::vec2 position, glm::vec2 delta) = 0;
};

class UiRenderer {
public:
    static constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

    // Draws every canvas of `world` and handles `pointer` and the `touches` (one per finger down,
    // each followed on its own: walk with one thumb, look with the other, tap a button with a third)
    // against what was drawn this frame. `font` may be null (ImGui's default font is used).
    void Draw(World& world, glm::ivec2 viewport, GlTextures& textures, ImDrawList& drawList, ImFont* font,
              const UiPointer& pointer, std::span<const UiPointer> touches = {});

    // [Units: window pixels] [Limit: >= 0] the band at the bottom of the window the UI leaves free; from
    // the next Draw on. At most all but one pixel row of the window is taken.
    void SetBottomInset(float pixels);
    // The window rectangle the UI was laid out in by the last Draw (the window above the inset).
    const UiRect& area() const { return area_; }
    // The pointer rests on a raycast target of the UI (clicks there do not reach the world).
    bool PointerOverUi() const { return pointerOverUi_; }
    // A window point lies on a raycast target of this frame's UI (a finger there does not tap the world).
    bool OverUi(glm::vec2 point) const { return TopmostAt(point) != nullptr; }
    float scale() const { return scale_; }
    // Where an object was drawn in the last frame; false when it was not drawn.
    bool RectOf(const GameObject& object, UiRect& out) const;
    // Window point -> reference pixels (bottom-left origin) with the last frame's scale.
    glm::vec2 ToReference(glm::vec2 windowPoint) const;
    int textsDrawn() const { return textsDrawn_; }
    void SetListener(UiListener* listener) { listener_ = listener; }

private:
    struct Target {
        GameObject* object;
        UiRect rect;
        bool blocks;  // a raycast target
    };
    struct Canvas {
        int sortOrder;
        int order;
        GameObject* root;
    };
    void FindCanvases(GameObject& object, bool underCanvas);
    void DrawElement(GameObject& object, const UiRect& parent, bool interactableParent);
    UiRect Place(GameObject& object, const UiRect& parent) const;
    void DrawText(const std::string& text, float fontSize, const glm::vec4& color, const UiRect& rect);
    // What one pointer (the mouse or a finger) went down on and drags.
    struct Contact {
        int64_t id = -1;
        Ref<Button> pressedButton;  // went down on it; pressed if released on it
        Ref<Component> dragTarget;  // a DragReceiver component
        glm::vec2 lastDragPoint{0.0f};
    };
    bool HandlePointer(const UiPointer& pointer, Contact& contact);  // true while it still holds
    void EndContact(Contact& contact);
    const Target* TopmostAt(glm::vec2 point) const;
    bool WasOnScreen(const GameObject* object) const;

    GlTextures* textures_ = nullptr;
    ImDrawList* drawList_ = nullptr;
    ImFont* font_ = nullptr;
    glm::vec2 window_{0.0f};
    UiRect area_;
    float bottomInset_ = 0;
    float scale_ = 1;
    struct Deferred {
        GameObject* object;
        UiRect parent;
        bool interactable;
        int priority;
        int order;
    };
    static constexpr size_t kReservedTargets = 512;  // pressable and drawn elements a frame, reserved
    std::vector<Canvas> canvases_;                   // reused every frame
    std::vector<Deferred> modals_;                   // this frame's modal panels, drawn last; reused
    std::vector<ModalPanel*> modalScratch_;
    const ModalPanel* topModal_ = nullptr;  // the one modal panel drawn this frame
    bool drawingModals_ = false;
    std::vector<const GameObject*> lastTargets_;  // what could be pressed in the previous frame
    std::vector<Target> targets_;                 // this frame's raycast targets in draw order; reused
    std::vector<std::pair<const GameObject*, UiRect>> drawn_;
    bool pointerOverUi_ = false;
    int textsDrawn_ = 0;
    UiListener* listener_ = nullptr;

    Contact mouse_;
    std::vector<Contact> fingers_;  // one per finger down
};

}  // namespace engine::gl
