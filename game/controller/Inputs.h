// Inputs: what the player wants this frame, polled once a frame by MovementCharacterController (and by
// HoldObjects for the carry button). One implementation sits on the character:
//   PlayerInput        the touch-control layer's axes and keys (Space, F, X held, R, K)
//   MobilePlayerInput  an on-screen stick and buttons; jump, dash and carry buttons act directly on the
//                      controller, so they skip its inversion and carrying rules
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Joystick;
}

namespace controller {

class MovementCharacterController;
class HoldObjects;

class Inputs : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Inputs";
    static void Reflect(engine::TypeBuilder<Inputs>&) {}

    virtual float GetHorizontal() = 0;  // [Limit: -1..1]
    virtual float GetVertical() = 0;    // [Limit: -1..1]
    virtual bool Jump() = 0;            // pressed this frame
    virtual bool Dash() = 0;            // pressed this frame
    virtual bool JetPack() = 0;         // held
    virtual bool Parachute() = 0;       // pressed this frame
    virtual bool DropCarryItem() = 0;   // pressed this frame
};

class PlayerInput : public Inputs {
public:
    static constexpr std::string_view kTypeName = "PlayerInput";
    static void Reflect(engine::TypeBuilder<PlayerInput>& t) { t.Base<Inputs>(); }

    float GetHorizontal() override;
    float GetVertical() override;
    bool Jump() override;
    bool Dash() override;
    bool JetPack() override;
    bool Parachute() override;
    bool DropCarryItem() override;
};

class MobilePlayerInput : public Inputs {
public:
    static constexpr std::string_view kTypeName = "MobilePlayerInput";
    static void Reflect(engine::TypeBuilder<MobilePlayerInput>& t);

    // scene values
    engine::Ref<engine::Joystick> MobileJoystick;
    engine::Ref<controller::MovementCharacterController> MovementCharacterController;  // from the character
    engine::Ref<HoldObjects> HoldObjectsController;  // fetched from the character

    float GetHorizontal() override;
    float GetVertical() override;
    bool Jump() override { return false; }
    bool Dash() override { return false; }
    bool JetPack() override { return _jetPack; }
    bool Parachute() override { return _parachute; }
    bool DropCarryItem() override { return false; }

    // on-screen buttons
    void MakeJump();
    void MakeDash();
    void DropOrCarryOnButton();
    void ActiveJetPack(bool active) { _jetPack = active; }
    // Held true, every frame toggles the slow fall again, as the controller reads it.
    void ActiveParachute(bool active) { _parachute = active; }

    bool jetPackHeld() const { return _jetPack; }
    bool parachuteHeld() const { return _parachute; }

    void Awake() override;

private:
    bool _jetPack = false;
    bool _parachute = false;
};

}  // namespace controller
