/*
 * Finds an element's screen rectangle by climbing its parents to the topmost canvas, then placing
 * each rectangle inside its parent's on the way back down. The rectangle and pivot queries return
 * two halves of that one result. The setter runs the same walk to learn how far the pivot has to
 * move. Nothing is cached here, so a query reflects the transforms as they stand at the call.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

constexpr glm::vec2 kFullScreen{1280.0f, 720.0f};

struct Placed {
    ScreenRect rect;
    glm::vec2 pivot{0.0f};
};

Placed Place(const GameObject& object, const ScreenRect& parent) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    // The comparisons are exact, so a width of 1279 is laid out as an ordinary rectangle. A match
    // ignores the element's own pivot and reports the parent's centre.
    if (!rt ||
        (rt->size == kFullScreen && rt->anchor == glm::vec2(0.5f) && rt->anchoredPosition == glm::vec2(0.0f)))
        return {parent, (parent.min + parent.max) * 0.5f};
    const glm::vec2 anchor = parent.min + rt->anchor * (parent.max - parent.min);
    const glm::vec2 pivot = anchor + rt->anchoredPosition;
    // In a 1280 x 720 parent, anchor and pivot (0.5, 0.5), offset (100, 0) and size (200, 50) give
    // the pivot (740, 360) and a rectangle from (640, 335) to (840, 385).
    const glm::vec2 min = pivot - rt->pivot * rt->size;
    return {{min, min + rt->size}, pivot};
}

// The topmost canvas above the element (the element itself counts), else its root.
const GameObject& TopOf(const GameObject& element) {
    const GameObject* top = nullptr;
    const GameObject* root = &element;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        root = &t->gameObject();
        // The last canvas met on the way up wins, so a canvas nested in another does not start a
        // fresh screen.
        if (root->GetComponent<Canvas>()) top = root;
    }
    return top ? *top : *root;
}

// Placed from the top down, each element in its parent (recursion rather than a list: dials ask every
// frame, and the walk must not allocate).
Placed PlaceFrom(const GameObject& object, const GameObject& top, glm::vec2 screen) {
    if (&object == &top || !object.transform().parent()) return Place(object, {{0.0f, 0.0f}, screen});
    return Place(object, PlaceFrom(object.transform().parent()->gameObject(), top, screen).rect);
}

Placed Layout(const GameObject& element, glm::vec2 screen) {
    return PlaceFrom(element, TopOf(element), screen);
}

}  // namespace

ScreenRect ScreenRectOf(const GameObject& element, glm::vec2 screen) {
    return Layout(element, screen).rect;
}

glm::vec2 ScreenPositionOf(const GameObject& element, glm::vec2 screen) {
    return Layout(element, screen).pivot;
}

void SetScreenPosition(GameObject& element, glm::vec2 position, glm::vec2 screen) {
    RectTransform* rt = element.GetComponent<RectTransform>();
    if (!rt) {
        Log::WarnOnce("SetScreenPosition:" + element.Path(),
                      "SetScreenPosition: \"" + element.Path() + "\" has no RectTransform; it stays put");
        return;
    }
    // A shift of anchoredPosition moves the pivot one for one. This also holds for an element that
    // filled its parent: its anchor is the parent's centre, the point Place reported.
    rt->anchoredPosition += position - ScreenPositionOf(element, screen);
}

}  // namespace engine
