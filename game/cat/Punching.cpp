/*
 * Runs a punch as a short chain: Attack starts the arm's stretch and schedules HitGranny or
 * HitOther, and either of these schedules DisablePunch, which hides the glove. The isAttack flag
 * is the gate for the whole chain, set at the press and cleared when the glove hides. The tweens
 * run beside the timers rather than driving them, so a punch without an arm still hits and hides
 * on time.
 */
#include "game/cat/Punching.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/shell/Required.h"

namespace GrannyCat {

void Punching::Reflect(engine::TypeBuilder<Punching>& t) {
    t.Field("granny", &Punching::granny)
        .Field("BoxStretch", &Punching::BoxStretch)
        .Field("PunchParticles", &Punching::PunchParticles)
        .Field("dustParticles", &Punching::dustParticles)
        .Field("isAttack", &Punching::isAttack);
    t.Op("Attack", &Punching::Attack)
        .Op("HitGranny", &Punching::HitGranny)
        .Op("HitOther", &Punching::HitOther)
        .Op("DisablePunch", &Punching::DisablePunch);
}

void Punching::Attack(bool isGranny) {
    // A press during a punch is dropped, so timers and tweens of two punches never overlap.
    if (isAttack) return;
    engine::Log::Info("Attack Punch");
    isAttack = true;
    if (engine::Transform* arm =
            game::Required(BoxStretch, *this, "BoxStretch", "the glove does not stretch")) {
        // The pull-back is created only once the stretch completes, so the arm is at rest 0.15 +
        // 0.05 + 0.15 = 0.35 s after the press. A hit on the granny hides the glove at 0.1 + 0.25
        // = 0.35 s too, so the last of the pull-back can be cut off; OnDisable then restores the
        // depth.
        engine::Tweens::LocalScaleZ(world(), arm, kStretchDepth, kStretchSeconds)
            .SetLink(*this)
            .OnComplete([this] {
                engine::Tweens::LocalScaleZ(world(), BoxStretch, kRestDepth, kStretchSeconds)
                    .SetDelay(kHoldSeconds)
                    .SetLink(*this);
            });
    }
    if (isGranny)
        Invoke("HitGranny", kHitGrannyDelay);
    else
        Invoke("HitOther", kHitOtherDelay);
}

void Punching::HitGranny() {
    if (auto* particles = game::Required(PunchParticles, *this, "PunchParticles")) particles->Play();
    if (GameManagerCat* manager = extras::Manager(world(), kTypeName)) manager->PunchSound();
    if (Granny* g = TheGranny()) {
        if (engine::Animator* anim = g->animator.Get())
            anim->Play("HitPunch");
        else
            extras::WarnOnce(kTypeName, "grannyAnimator", "the granny has no animator; no punch pose");
        // Reached with or without an animator: a missing one costs only the pose, not the hit.
        g->PunchHit();
    }
    Invoke("DisablePunch", kHideDelay);
}

void Punching::HitOther() {
    GameManagerCat* manager = extras::Manager(world(), kTypeName);
    if (manager) manager->PunchSound();
    // A miss gives the skill pads back at once.
    if (manager) game::SetShown(manager->EnvVideoPickups, *manager, "EnvVideoPickups", true);
    if (auto* particles = game::Required(dustParticles, *this, "dustParticles")) particles->Play();
    Invoke("DisablePunch", kHideDelay);
}

void Punching::DisablePunch() {
    gameObject().SetActive(false);
    isAttack = false;
}

// A glove hidden mid-punch drops the rest of it; the arm goes back to rest for the next punch.
void Punching::OnDisable() {
    CancelInvoke();
    isAttack = false;
    if (engine::Transform* arm =
            game::Required(BoxStretch, *this, "BoxStretch", "the glove does not stretch")) {
        // The depth is written only if a tween was really stopped; x and y keep their current
        // scale.
        if (engine::Tweens::KillAll(world(), *arm) > 0) {
            glm::vec3 scale = arm->localScale();
            scale.z = kRestDepth;
            arm->SetLocalScale(scale);
        }
    }
}

// A granny set in the scene wins over the shared instance. The result is kept, and while it is
// null each call looks again.
Granny* Punching::TheGranny() {
    if (!granny) granny = Granny::instance;
    if (!granny) extras::WarnOnce(kTypeName, "granny", "no Granny in the scene; the punch hits nobody");
    return granny.Get();
}

}  // namespace GrannyCat
