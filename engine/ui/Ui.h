// UI elements: the data the desktop front end draws and headless tests read. Panels are plain objects
// (shown and hidden with SetActive); a RectTransform places an element on screen; Text, Image and
// Button are the widgets. A button press calls its data bindings (component operations by name) and
// then its code listeners, in that order, only while it is interactable, enabled and active.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {

// Marks the root of a screen-space UI tree. Elements are drawn in tree order (later on top).
class Canvas : public Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    int sortOrder = 0;  // higher canvases draw on top
    static void Reflect(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::sortOrder); }
};

// Position and size on screen. `anchor` is a point of the parent rectangle (0,0 bottom-left, 1,1
// top-right; the canvas is the screen); `anchoredPosition` offsets the element's pivot from it in
// reference pixels of a 1280x720 screen.
class RectTransform : public Component {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 size{100, 30};
    glm::vec2 pivot{0.5f, 0.5f};
    static void Reflect(TypeBuilder<RectTransform>& t) {
        t.Field("anchor", &RectTransform::anchor)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("size", &RectTransform::size)
            .Field("pivot", &RectTransform::pivot);
    }
};

class Text : public Component {
public:
    static constexpr std::string_view kTypeName = "Text";
    std::string text;
    Color color{1, 1, 1, 1};
    int fontSize = 24;
    static void Reflect(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
    }
};

class Image : public Component {
public:
    static constexpr std::string_view kTypeName = "Image";
    Color color{1, 1, 1, 1};
    std::string sprite;  // a texture path under content/, or empty for a plain colour
    // Horizontal fill from the left. [Limit: 0..1] (writes are clamped)
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1;
};

// One data binding of a button: call `op` of the `component` on `target` with `args`. A target of
// "*" in a scene file is the first `component` of the type alive when the button is pressed, in any
// loaded scene or among the objects that survive scene loads (a menu button reaching the ad manager
// of the start-up scene).
struct UiCall {
    Ref<GameObject> target;
    bool anyOfType = false;  // target "*"
    std::string component;
    std::string op;
    std::vector<Value> args;
};

template <>
struct FieldTraits<UiCall> {
    static constexpr const char* kName = "call";
    static bool FromValue(const Value& v, UiCall& out, LoadContext& ctx, std::string& error);
    static Value ToValue(const UiCall& c);
};

// A binding of a HoldButton: like UiCall, but the operation takes one more argument, the button's
// state (true when pressed, false when released), passed after `args`.
struct HoldCall : UiCall {};

template <>
struct FieldTraits<HoldCall> {
    static constexpr const char* kName = "hold call";
    static bool FromValue(const Value& v, HoldCall& out, LoadContext& ctx, std::string& error);
    static Value ToValue(const HoldCall& c) { return FieldTraits<UiCall>::ToValue(c); }
};

class Button : public Component {
public:
    static constexpr std::string_view kTypeName = "Button";
    bool interactable = true;
    std::vector<UiCall> onClick;

    // Returns false (and logs) when the button cannot be pressed now.
    bool Press();
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    static void Reflect(TypeBuilder<Button>& t) {
        t.Field("interactable", &Button::interactable)
            .Field("onClick", &Button::onClick)
            .Op("Press", &Button::PressOp);
    }

private:
    struct Pressing {
        std::vector<UiCall> calls;
        std::vector<std::function<void()>> listeners;
        std::vector<Value> args;
    };
    void PressOp() { Press(); }
    std::vector<std::function<void()>> listeners_;
    Pressing pressing_;  // what the current press calls, kept for the next
    int pressDepth_ = 0;
};

// Pointer drags for widgets that follow the finger (a joystick, a look pad). Implemented by
// components; the front end (or a test) delivers the events to the components of the dragged object.
struct PointerEvent {
    glm::vec2 position{0};  // reference pixels
    glm::vec2 delta{0};
};

class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// A button that reports being held: pressing it calls each `onHold` binding with true, letting go calls
// them with false (an on-screen jetpack or turn button). Only changes are reported: a second press
// while held calls nothing. Disabling or hiding a held button lets go of it, so a hidden control never
// stays held. The desktop's pointer holds it while the finger is down, like a drag.
class HoldButton : public Component, public DragReceiver {
public:
    static constexpr std::string_view kTypeName = "HoldButton";
    bool interactable = true;
    std::vector<HoldCall> onHold;

    bool held() const { return held_; }
    // Presses (true) or lets go (false). Returns false (and logs) when a press cannot happen now:
    // inactive, disabled or not interactable. Letting go always works.
    bool SetHeld(bool held);

    void OnPointerDown(const PointerEvent&) override { SetHeld(true); }
    void OnEndDrag(const PointerEvent&) override { SetHeld(false); }
    void OnDisable() override;

    static void Reflect(TypeBuilder<HoldButton>& t) {
        t.Field("interactable", &HoldButton::interactable).Field("onHold", &HoldButton::onHold);
        t.Op("SetHeld", &HoldButton::SetHeldOp);
    }

private:
    void SetHeldOp(bool held) { SetHeld(held); }
    void Report(bool held);
    bool held_ = false;
};

void RegisterUiComponents();

}  // namespace engine
