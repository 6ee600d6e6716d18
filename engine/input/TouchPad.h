// TouchPad: the look pad, the screen area whose drags turn the camera. Each drag adds its movement
// (times `sensitivity`) to the input's look delta of the next frame.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {

class TouchPad : public Component, public DragReceiver {
public:
    static constexpr std::string_view kTypeName = "TouchPad";

    float sensitivity = 1.0f;  // [Units: look units per reference px]
    bool invertY = false;

    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

    static void Reflect(TypeBuilder<TouchPad>& t);

private:
    bool pressed_ = false;
};

}  // namespace engine
