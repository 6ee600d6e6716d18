// Punching: the boxing glove of the punch skill, on the glove object the cat shows in punch mode. A
// punch stretches the arm to 6 times its depth in 0.15 s and pulls it back after 0.05 s; on the granny
// it lands 0.1 s after the press, in the air it raises dust 0.15 s after it (and the video pick-ups
// come back); the glove hides 0.25 s after either. Hiding the glove cancels a punch in progress.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class ParticleSystem;
}

namespace GrannyCat {

class Granny;

class Punching : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Punching";
    static void Reflect(engine::TypeBuilder<Punching>& t);

    static constexpr float kStretchDepth = 6;        // [Units: local z scale] the arm fully out
    static constexpr float kRestDepth = 0.2f;        // [Units: local z scale] the arm pulled back
    static constexpr float kStretchSeconds = 0.15f;  // [Units: s] out, and again back
    static constexpr float kHoldSeconds = 0.05f;     // [Units: s] fully out before pulling back
    static constexpr float kHitGrannyDelay = 0.1f;   // [Units: s] press to the hit on the granny
    static constexpr float kHitOtherDelay = 0.15f;   // [Units: s] press to the dust of a miss
    static constexpr float kHideDelay = 0.25f;       // [Units: s] hit to the glove hiding

    engine::Ref<Granny> granny;                 // the scene's granny when unset
    engine::Ref<engine::Transform> BoxStretch;  // the glove's stretching arm
    engine::Ref<engine::ParticleSystem> PunchParticles;
    engine::Ref<engine::ParticleSystem> dustParticles;
    bool isAttack = false;  // a punch is running

    void Attack(bool isGranny);

    // named timers
    void HitGranny();
    void HitOther();
    void DisablePunch();

    void OnDisable() override;

private:
    Granny* TheGranny();
};

}  // namespace GrannyCat
