// Level volumes that change what the character can do, each reacting to a body tagged "Player" that
// has a MovementCharacterController (other bodies, and other trigger volumes such as the character's
// own reach volume, are ignored):
//   skill switches  EnableDisableAllSkills, HandleJumpSkill, HandleDoubleJumpSkill, HandelDashSkill,
//                   HandleJetpackSkill, HandleSlowFall: set the controller's ability flags on entry;
//                   DestroyIfActive makes them one-shot
//   ChangeSpeedZone the running speed inside the zone; leaving it resets the speed
//   Fuel, InvertControls, Sprint   one-shot pickups: refill fuel, invert the controls for a while,
//                   a timed speed boost (run by the controller, so it outlives the pickup)
//   JumpingPlatform launches the character every physics step it stays inside
//   Teleport        locks the character's control for TimeToControlPlayer (on the character) and moves
//                   it to TeleportPosition after StartTeleport (on the teleporter)
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
}

namespace controller {

class MovementCharacterController;

// The controller of a "Player" body entering a volume, or null when the collider is not one.
MovementCharacterController* PlayerControllerOf(engine::Collider& other);

class SkillSwitch : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SkillSwitch";
    static void Reflect(engine::TypeBuilder<SkillSwitch>& t) {
        t.Field("DestroyIfActive", &SkillSwitch::DestroyIfActive);
        t.Field("Effect", &SkillSwitch::Effect);
    }

    bool DestroyIfActive = false;  // one-shot: the switch's object goes after its first use
    std::string Effect;            // prefab path, may be empty

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void Apply(MovementCharacterController& c) = 0;
};

class EnableDisableAllSkills : public SkillSwitch {
public:
    static constexpr std::string_view kTypeName = "EnableDisableAllSkills";
    static void Reflect(engine::TypeBuilder<EnableDisableAllSkills>& t) {
        t.Base<SkillSwitch>();
        t.Field("EnableAllSkills", &EnableDisableAllSkills::EnableAllSkills);
    }
    bool EnableAllSkills = false;

protected:
    void Apply(MovementCharacterController& c) override;
};

class HandleJumpSkill : public SkillSwitch {
public:
    static constexpr std::string_view kTypeName = "HandleJumpSkill";
    static void Reflect(engine::TypeBuilder<HandleJumpSkill>& t) {
        t.Base<SkillSwitch>();
        t.Field("ActivateJump", &HandleJumpSkill::ActivateJump);
    }
    bool ActivateJump = false;

protected:
    void Apply(MovementCharacterController& c) override;
};

class HandleDoubleJumpSkill : public SkillSwitch {
public:
    static constexpr std::string_view kTypeName = "HandleDoubleJumpSkill";
    static void Reflect(engine::TypeBuilder<HandleDoubleJumpSkill>& t) {
        t.Base<SkillSwitch>();
        t.Field("ActivateDoubleJump", &HandleDoubleJumpSkill::ActivateDoubleJump);
    }
    bool ActivateDoubleJump = false;

protected:
    void Apply(MovementCharacterController& c) override;
};

class HandelDashSkill : public SkillSwitch {
public:
    static constexpr std::string_view kTypeName = "HandelDashSkill";
    static void Reflect(engine::TypeBuilder<HandelDashSkill>& t) {
        t.Base<SkillSwitch>();
        t.Field("ActivateDash", &HandelDashSkill::ActivateDash);
    }
    bool ActivateDash = false;

protected:
    void Apply(MovementCharacterController& c) override;
};

class HandleJetpackSkill : public SkillSwitch {
public:
    static constexpr std::string_view kTypeName = "HandleJetpackSkill";
    static void Reflect(engine::TypeBuilder<HandleJetpackSkill>& t) {
        t.Base<SkillSwitch>();
        t.Field("ActivateJetpack", &HandleJetpackSkill::ActivateJetpack);
    }
    bool ActivateJetpack = false;

protected:
    void Apply(MovementCharacterController& c) override;
};

class HandleSlowFall : public SkillSwitch {
public:
    static constexpr std::string_view kTypeName = "HandleSlowFall";
    static void Reflect(engine::TypeBuilder<HandleSlowFall>& t) {
        t.Base<SkillSwitch>();
        t.Field("ActivateSlowFall", &HandleSlowFall::ActivateSlowFall);
    }
    bool ActivateSlowFall = false;

protected:
    void Apply(MovementCharacterController& c) override;
};

class ChangeSpeedZone : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ChangeSpeedZone";
    static void Reflect(engine::TypeBuilder<ChangeSpeedZone>& t) {
        t.Field("ZoneSpeed", &ChangeSpeedZone::ZoneSpeed);
    }
    float ZoneSpeed = 0;  // [Units: m/s]

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class Fuel : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Fuel";
    static void Reflect(engine::TypeBuilder<Fuel>& t);
    float FuelValue = 0;
    std::string Effect;
    bool _active = true;

    void AddFuel(MovementCharacterController& c);
    void OnTriggerEnter(engine::Collider& other) override;
};

class InvertControls : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "InvertControls";
    static void Reflect(engine::TypeBuilder<InvertControls>& t);
    float InvertControlTime = 3;  // [Units: s]
    std::string Effect;           // travels with the character
    bool _active = true;

    void InvertPlayerMovement(MovementCharacterController& c);
    void OnTriggerEnter(engine::Collider& other) override;
};

class Sprint : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Sprint";
    static void Reflect(engine::TypeBuilder<Sprint>& t);
    float SpeedPlus = 5;   // [Units: m/s]
    float SprintTime = 4;  // [Units: s]
    std::string Effect;
    bool _active = true;

    void SprintPlayer(MovementCharacterController& c);
    void OnTriggerEnter(engine::Collider& other) override;
};

class JumpingPlatform : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "JumpingPlatform";
    static void Reflect(engine::TypeBuilder<JumpingPlatform>& t);
    float JumpForze = 4;                             // [Units: m] the launch's height
    engine::Ref<engine::Animator> PlatformAnimator;  // may be empty

    void OnTriggerStay(engine::Collider& other) override;
};

class Teleport : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Teleport";
    static void Reflect(engine::TypeBuilder<Teleport>& t);
    float StartTeleport = 0;        // [Units: s] before the character is moved
    float TimeToControlPlayer = 0;  // [Units: s] without control and body
    std::string TeleportEffect;     // may be empty
    engine::Ref<engine::Transform> TeleportPosition;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Coroutine TeleportPlayer(engine::Ref<engine::Transform> character);
};

}  // namespace controller
