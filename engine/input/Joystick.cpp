/*
 * Turns pointer events into a stick value inside the unit circle and moves the knob to match.
 * Press sets the centre, Deflect works out value and knob from an offset, and Release puts both
 * back. SetValue drives the same three steps without a finger.
 */
#include "engine/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.Field("handle", &Joystick::handle)
        .Field("radius", &Joystick::radius)
        .Field("deadZone", &Joystick::deadZone)
        .Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis);
}

void Joystick::OnEnable() {
    world().GetSystem<InputSystem>().AddStick(*this);
}

void Joystick::OnDisable() {
    // Let go first, so a stick disabled in mid-drag keeps no deflection and its knob is back at
    // rest.
    Release();
    world().GetSystem<InputSystem>().RemoveStick(*this);
}

void Joystick::Deflect(glm::vec2 offsetPixels) {
    float r = std::max(radius, 1e-3f);
    glm::vec2 v = offsetPixels / r;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = glm::vec2(0.0f);
    float length = glm::length(v);
    if (length > 1.0f) v /= length;
    if (handle) handle->anchoredPosition = handleRest_ + v * r;
    // The dead zone silences the value but not the knob. With radius 60 and dead zone 0.1, 3 px
    // gives 0.05 and reads 0, while 90 px gives 1.5, cut to 1 above.
    value_ = glm::length(v) < std::clamp(deadZone, 0.0f, 0.99f) ? glm::vec2(0.0f) : v;
}

void Joystick::Press(glm::vec2 origin) {
    // The knob's rest is wherever it stands when a finger takes it.
    if (!pressed_ && handle) handleRest_ = handle->anchoredPosition;
    pressed_ = true;
    origin_ = origin;
}

void Joystick::Release() {
    if (pressed_ && handle) handle->anchoredPosition = handleRest_;
    pressed_ = false;
    value_ = glm::vec2(0.0f);
}

void Joystick::SetValue(glm::vec2 value) {
    if (value == glm::vec2(0.0f)) {
        Release();
        return;
    }
    Press(origin_);
    // Deflect divides by this same floored radius, so the value comes back out.
    Deflect(value * std::max(radius, 1e-3f));
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    Press(e.position);
    Deflect(glm::vec2(0.0f));
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (!pressed_) {
        // A drag that began elsewhere: it was pressed where it came from.
        Press(e.position - e.delta);
    }
    Deflect(e.position - origin_);
}

void Joystick::OnEndDrag(const PointerEvent&) {
    Release();
}

}  // namespace engine
