#include "engine/ui/UiLayout.h"

#include <vector>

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
    if (!rt ||
        (rt->size == kFullScreen && rt->anchor == glm::vec2(0.5f) && rt->anchoredPosition == glm::vec2(0.0f)))
        return {parent, (parent.min + parent.max) * 0.5f};
    const glm::vec2 anchor = parent.min + rt->anchor * (parent.max - parent.min);
    const glm::vec2 pivot = anchor + rt->anchoredPosition;
    const glm::vec2 min = pivot - rt->pivot * rt->size;
    return {{min, min + rt->size}, pivot};
}

Placed Layout(const GameObject& element, glm::vec2 screen) {
    // The chain from the topmost canvas (else the root) down to the element.
    std::vector<const GameObject*> chain;
    size_t top = 0;
    bool canvas = false;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (t->gameObject().GetComponent<Canvas>()) {
            top = chain.size() - 1;
            canvas = true;
        }
    }
    if (!canvas) top = chain.size() - 1;
    // The canvas is placed in the whole screen, each element below it in its parent.
    Placed placed{{{0.0f, 0.0f}, screen}, screen * 0.5f};
    for (size_t i = top + 1; i-- > 0;) placed = Place(*chain[i], placed.rect);
    return placed;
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
    rt->anchoredPosition += position - ScreenPositionOf(element, screen);
}

}  // namespace engine
