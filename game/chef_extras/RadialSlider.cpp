/*
 * Turns pointer drags into a knob on a circle and a number that steps with time. Drag handlers
 * pass the pointer to MoveKnobTo, which records the turn's direction; Update puts the knob back on
 * its circle and decides isMoving; the ChangeSliderValue coroutine reads both flags every 0.05 s
 * and steps the value. The three meet only in shared fields, chiefly isMoving, isRotatingLeft,
 * lastPosition and value.
 */
#include "game/chef_extras/RadialSlider.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace {
// 0..maxValue; a negative maximum (a scene's typo) reads as 0 rather than inverting the range.
int Clamped(int value, int maxValue) {
    // std::clamp is undefined when its upper bound lies below the lower one, hence the inner max.
    // With a maximum of 100, 101 gives 100 and -1 gives 0; with a maximum of -5 everything gives
    // 0.
    return std::clamp(value, 0, std::max(maxValue, 0));
}
}  // namespace

void RadialSlider::Reflect(engine::TypeBuilder<RadialSlider>& t) {
    using C = RadialSlider;
    t.Field("isRotatingLeft", &C::isRotatingLeft)
        .Field("value", &C::value)
        .Field("valueChangeSpeed", &C::valueChangeSpeed)
        .Field("valueInfoText", &C::valueInfoText)
        .Field("maxValue", &C::maxValue)
        .Field("isMoving", &C::isMoving)
        .Field("rollPointObject", &C::rollPointObject)
        .Field("rectTransform", &C::rectTransform)
        .Field("radius", &C::radius)
        .Field("moveIntensity", &C::moveIntensity)
        .Field("isMouseDown", &C::isMouseDown)
        .Field("centerPosition", &C::centerPosition)
        .Field("lastPosition", &C::lastPosition);
    t.Op("OnDragCall", &C::OnDragCall)
        .Op("OnEndDrag", static_cast<void (C::*)()>(&C::OnEndDrag))
        .Op("UpdateSliderPos", &C::UpdateSliderPos);
}

glm::vec2 RadialSlider::Screen() const {
    return world().GetSystem<engine::InputSystem>().ScreenSize();
}

glm::vec3 RadialSlider::KnobPosition() const {
    engine::GameObject* knob = rollPointObject.Get();
    // Without a knob the centre stands in, which gives a zero direction that Start ignores,
    // leaving direction_ pointing up.
    return knob ? glm::vec3(engine::ScreenPositionOf(*knob, Screen()), 0.0f) : centerPosition;
}

void RadialSlider::PlaceKnob(const glm::vec3& position) {
    if (engine::GameObject* knob = rollPointObject.Get())
        engine::SetScreenPosition(*knob, glm::vec2(position), Screen());
}

void RadialSlider::Start() {
    if (transform().childCount() > 0) rollPointObject.Reset(&transform().GetChild(0)->gameObject());
    rectTransform.Reset(gameObject().GetComponent<engine::RectTransform>());
    value = maxValue;
    // Until this is set OnEnable starts nothing, so an enable that precedes Start cannot leave two
    // sequences stepping the value.
    started_ = true;
    sequence_ = StartCoroutine(ChangeSliderValue());
    centerPosition = glm::vec3(engine::ScreenPositionOf(gameObject(), Screen()), 0.0f);
    lastPosition = KnobPosition();
    const glm::vec2 along = glm::vec2(lastPosition - centerPosition);
    if (glm::dot(along, along) > 0.0f) direction_ = glm::normalize(along);
    // Comes last because MoveKnobTo judges the turn against centerPosition and lastPosition.
    UpdateSliderPos();
}

void RadialSlider::OnEnable() {
    // Shown again after being hidden: the value sequence stopped with it.
    if (started_) sequence_ = StartCoroutine(ChangeSliderValue());
}

void RadialSlider::OnDisable() {
    StopCoroutine(sequence_);
    isMoving = false;
}

void RadialSlider::Update() {
    if (!game::Required(rollPointObject, *this, "rollPointObject", "the knob does not turn")) return;
    const glm::vec2 screen = Screen();
    // Read again each frame, so the circle follows a widget that moves or a screen that changes
    // size.
    centerPosition = glm::vec3(engine::ScreenPositionOf(gameObject(), screen), 0.0f);
    const glm::vec2 pointer = world().GetSystem<engine::InputSystem>().PointerPosition();
    const glm::vec3 knob = KnobPosition();
    // Tests nearness alone, not a pressed button, and uses the knob's place before it is put back
    // on the circle. The drag handlers rely on the result of the latest Update.
    isMouseDown = glm::distance(pointer, glm::vec2(knob)) < kGrabRange;
    // The knob stays on its circle; exactly on the centre it keeps the direction it had.
    const glm::vec2 along = glm::vec2(knob - centerPosition);
    // Normalizing a zero vector would give NaN and lose the knob, hence the length test.
    if (glm::dot(along, along) > 0.0f) direction_ = glm::normalize(along);
    // With centre (400, 300) and radius 100, a knob dragged to (400, 450) returns to (400, 400).
    const glm::vec3 onCircle = centerPosition + glm::vec3(direction_ * radius, 0.0f);
    PlaceKnob(onCircle);
    moveIntensity = glm::distance(glm::vec2(lastPosition), glm::vec2(onCircle));
    if (moveIntensity > kMoveThreshold) {
        isMoving = true;
        lastPosition = onCircle;
    } else {
        isMoving = false;
    }
}

void RadialSlider::OnDrag(const engine::PointerEvent& e) {
    if (isMouseDown) MoveKnobTo(e.position);
}

void RadialSlider::OnDragCall() {
    if (isMouseDown) UpdateSliderPos();
}

void RadialSlider::OnEndDrag() {
    isMoving = false;
}

void RadialSlider::UpdateSliderPos() {
    MoveKnobTo(world().GetSystem<engine::InputSystem>().PointerPosition());
}

void RadialSlider::MoveKnobTo(glm::vec2 pointer) {
    if (!rollPointObject) return;
    const glm::vec3 moved(pointer, 0.0f);
    PlaceKnob(moved);
    isRotatingLeft = isLeft(centerPosition, lastPosition, moved);
    // At zero only a counter-clockwise turn is accepted; otherwise lastPosition stays, so the next
    // drag is judged from the same place.
    if (isRotatingLeft || value != 0)
        lastPosition = moved;
    else
        PlaceKnob(lastPosition);  // no turning clockwise past zero
    value = Clamped(value, maxValue);
}

bool RadialSlider::isLeft(const glm::vec3& c, const glm::vec3& last, const glm::vec3& next) {
    // The sign of the 2D cross product, with y pointing up. Around (0, 0), going from (100, 0) to
    // (90, 40) gives 4000, a left turn; to (90, -40) gives -4000. A zero result, such as no
    // movement, counts as not left.
    return (last.x - c.x) * (next.y - c.y) - (last.y - c.y) * (next.x - c.x) > 0.0f;
}

engine::Coroutine RadialSlider::ChangeSliderValue() {
    co_await engine::WaitSeconds{kStepSeconds};
    char shown[32];
    for (;;) {
        // The step depends on time spent moving, not on the angle: at speed 1, going from 100 to 0
        // takes 100 moving steps, at least 5 s.
        if (isMoving) value += isRotatingLeft ? valueChangeSpeed : -valueChangeSpeed;
        value = Clamped(value, maxValue);
        if (engine::Text* text = valueInfoText.Get()) {
            std::snprintf(shown, sizeof shown, "VALUE : %d", value);
            text->text = shown;
        }
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

}  // namespace ChefMouse
