// CatMovement: walks the cat on its CharacterController from the movement axes, relative to the main
// camera's heading; the cat turns to face where it walks, falls under gravity and jumps on "Space".
// It tells PlayerDetectionCat when walking starts and stops and when it jumps, and asks the manager
// for the footstep and jump sounds.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class CharacterController;
}

namespace GrannyCat {

class PlayerDetectionCat;

class CatMovement : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CatMovement";
    static void Reflect(engine::TypeBuilder<CatMovement>& t);

    // scene values
    float moveSpeed = 2.5f;   // [Units: m/s] [Limit: >= 0] walking speed at full stick
    float turnSpeed = 720;    // [Units: degrees/s] [Limit: > 0] how fast the cat turns to its heading
    float jumpHeight = 0.8f;  // [Units: m] [Limit: >= 0] apex of a jump
    float gravity = 20;       // [Units: m/s²] [Limit: > 0] pull while airborne
    float deadZone = 0.1f;    // [Limit: 0..1] stick travel below which the cat stands
    engine::Ref<engine::CharacterController> controller;  // its own, fetched when it wakes
    engine::Ref<PlayerDetectionCat> playerDetection;      // its own, fetched when it wakes

    // state
    bool isWalking = false;
    float verticalSpeed = 0;  // [Units: m/s] upwards positive

    void Jump();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool ControlsShown() const;
    bool JumpPressed() const;
    void SetWalking(bool walking);
};

}  // namespace GrannyCat
