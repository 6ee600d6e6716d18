// Joystick: the on-screen movement stick. The finger's press point is the stick's centre (a floating
// stick); dragging away from it deflects the stick up to `radius`, and the knob (`handle`) follows the
// finger within that circle. While enabled it adds its values to the input axes it names, so code
// reading InputSystem::GetAxis("Horizontal") sees it as well as the keyboard. Hiding the touch
// controls (deactivating their canvas) releases it.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {

class Joystick : public Component, public DragReceiver {
public:
    static constexpr std::string_view kTypeName = "Joystick";

    Ref<RectTransform> handle;                  // the knob; may be empty
    float radius = 60.0f;                       // [Units: reference px] [Limit: > 0] full deflection
    float deadZone = 0.1f;                      // [Limit: 0..1) deflections below read 0
    std::string horizontalAxis = "Horizontal";  // axis fed by Horizontal(); empty feeds none
    std::string verticalAxis = "Vertical";

    // [Limit: -1..1] each; together within the unit circle.
    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    glm::vec2 value() const { return value_; }
    bool pressed() const { return pressed_; }
    // Deflects the stick as if a finger held it there (tests, the desktop's gamepad); zero lets go.
    void SetValue(glm::vec2 value);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Joystick>& t);

private:
    void Press(glm::vec2 origin);
    void Deflect(glm::vec2 offsetPixels);
    void Release();

    glm::vec2 value_{0.0f};
    glm::vec2 origin_{0.0f};
    glm::vec2 handleRest_{0.0f};
    bool pressed_ = false;
};

}  // namespace engine
