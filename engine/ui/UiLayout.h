// Where a UI element sits on the screen, worked out from its RectTransforms as the desktop draws it,
// so game code can compare the pointer with an element headless too. Positions are reference pixels
// from the bottom-left of a screen of `screen` reference pixels (the input system's ScreenSize): the
// topmost Canvas above the element is that whole screen, an object without a RectTransform passes
// its parent's rectangle on, and a centred element of exactly 1280 x 720 fills its parent.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct ScreenRect {
    glm::vec2 min{0.0f};  // bottom-left
    glm::vec2 max{0.0f};  // top-right
};

ScreenRect ScreenRectOf(const GameObject& element, glm::vec2 screen);
// The element's pivot (its RectTransform's reference point).
glm::vec2 ScreenPositionOf(const GameObject& element, glm::vec2 screen);
// Moves the element (its anchoredPosition) so its pivot lands on `position`. Nothing happens to an
// element without a RectTransform (logged once).
void SetScreenPosition(GameObject& element, glm::vec2 position, glm::vec2 screen);

}  // namespace engine
