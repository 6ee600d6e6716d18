// MouseMovement: walks the player of a chef scene on its CharacterController from the movement axes,
// relative to the main camera's heading, as the cat walks in its scenes: it turns to face where it
// walks, falls under gravity and jumps on "Space" (asking the manager for the jump sound). It stands
// while the manager hides the play controls (caught, scratch card, tutorial).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class CharacterController;
}

namespace ChefMouse {

class MouseMovement : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MouseMovement";
    static void Reflect(engine::TypeBuilder<MouseMovement>& t);

    // scene values
    float moveSpeed = 2.2f;   // [Units: m/s] [Limit: >= 0] walking speed at full stick
    float turnSpeed = 720;    // [Units: degrees/s] [Limit: > 0]
    float jumpHeight = 0.5f;  // [Units: m] [Limit: >= 0] apex of a jump
    float gravity = 20;       // [Units: m/s²] [Limit: > 0]
    float deadZone = 0.1f;    // [Limit: 0..1] stick travel below which the mouse stands
    engine::Ref<engine::CharacterController> controller;  // its own, fetched when it wakes

    // state
    bool isWalking = false;
    float verticalSpeed = 0;  // [Units: m/s] upwards positive

    void Jump();

    void Awake() override;
    void Update() override;

private:
    bool ControlsShown() const;
};

}  // namespace ChefMouse
