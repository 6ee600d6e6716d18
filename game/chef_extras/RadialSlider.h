// RadialSlider: a dial whose knob (the widget's first child) is dragged round a circle. Turning it
// counter-clockwise raises `value`, clockwise lowers it, within 0..maxValue; it starts at maxValue and
// cannot be turned clockwise once the value is 0. The value moves by `valueChangeSpeed` every 0.05 s
// while the knob moves and shows as "VALUE : n".
//
// Positions are the UI's reference pixels from the bottom-left of the screen (engine/ui/UiLayout.h),
// the pointer's too. The knob takes the pointer only while the pointer is within 100 of it. A knob
// dragged exactly onto the centre keeps its last direction. The value sequence runs while the widget
// is enabled and starts again when it is shown again.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

class RadialSlider : public engine::Component, public engine::DragReceiver {
public:
    static constexpr std::string_view kTypeName = "RadialSlider";
    static void Reflect(engine::TypeBuilder<RadialSlider>& t);

    static constexpr float kStepSeconds = 0.05f;   // [Units: s] between value changes
    static constexpr float kGrabRange = 100.0f;    // [Units: reference px] pointer to knob to hold it
    static constexpr float kMoveThreshold = 1.0f;  // [Units: reference px] knob travel that counts as moving

    // scene
    int valueChangeSpeed = 1;  // added or taken each step while the knob moves
    engine::Ref<engine::Text> valueInfoText;
    int maxValue = 100;
    float radius = 100.0f;  // [Units: reference px] the knob's circle

    // found when the scene starts
    engine::Ref<engine::GameObject> rollPointObject;   // the knob: the first child
    engine::Ref<engine::RectTransform> rectTransform;  // the widget's own rectangle

    // state
    bool isRotatingLeft = false;  // the last drag turned counter-clockwise
    int value = 0;
    bool isMoving = false;
    float moveIntensity = 0.0f;  // [Units: reference px] knob travel since the last accepted place
    bool isMouseDown = false;    // the pointer is near enough to hold the knob
    glm::vec3 centerPosition{0.0f};
    glm::vec3 lastPosition{0.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // the knob's drag events (the desktop's pointer; scenarios: `drag`)
    void OnDrag(const engine::PointerEvent& e) override;
    void OnEndDrag(const engine::PointerEvent&) override { OnEndDrag(); }

    void OnDragCall();
    void OnEndDrag();
    // Moves the knob to the pointer and accepts the turn, or puts the knob back when it would turn
    // clockwise past zero.
    void UpdateSliderPos();
    static bool isLeft(const glm::vec3& centerPos, const glm::vec3& lastPos, const glm::vec3& newPos);
    engine::Coroutine ChangeSliderValue();

private:
    void MoveKnobTo(glm::vec2 pointer);
    glm::vec2 Screen() const;
    glm::vec3 KnobPosition() const;
    void PlaceKnob(const glm::vec3& position);

    glm::vec2 direction_{0.0f, 1.0f};  // the knob's last direction from the centre
    bool started_ = false;
    engine::CoroutineHandle sequence_;
};

}  // namespace ChefMouse
