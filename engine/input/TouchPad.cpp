/*
 * Scales each drag's movement, flips its y on request and hands it to the InputSystem as look
 * movement, tracking meanwhile whether the pad is held.
 */
#include "engine/input/TouchPad.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

void TouchPad::Reflect(TypeBuilder<TouchPad>& t) {
    t.Field("sensitivity", &TouchPad::sensitivity).Field("invertY", &TouchPad::invertY);
}

void TouchPad::OnPointerDown(const PointerEvent&) {
    pressed_ = isActiveAndEnabled();
}

void TouchPad::OnDrag(const PointerEvent& e) {
    // A hidden pad (the touch controls switched off) turns nothing.
    if (!isActiveAndEnabled()) return;
    // Set again here for a pad disabled and re-enabled in mid-drag, since OnDisable cleared it.
    pressed_ = true;
    glm::vec2 delta = e.delta * sensitivity;
    if (invertY) delta.y = -delta.y;
    world().GetSystem<InputSystem>().AddLook(delta);
}

void TouchPad::OnEndDrag(const PointerEvent&) {
    pressed_ = false;
}

}  // namespace engine
