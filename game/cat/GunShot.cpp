#include "game/cat/GunShot.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/shell/Aim.h"

namespace GrannyCat {

void GunShot::Reflect(engine::TypeBuilder<GunShot>& t) {
    t.Field("speed", &GunShot::speed)
        .Field("target", &GunShot::target)
        .Field("attack", &GunShot::attack)
        .Field("curr_skill", &GunShot::curr_skill);
    t.Op("ThrowBox", &GunShot::ThrowBoxOp);
}

void GunShot::ThrowBox(const glm::vec3& hitPoint, int skill) {
    transform().SetParent(nullptr, true);
    curr_skill = skill;
    target = hitPoint;
    if (glm::length2(hitPoint) < 1e-12f)
        target = game::MainCameraForward(world(), kTypeName) * game::kAimFallbackDistance;
    attack = true;
}

void GunShot::Update() {
    if (!attack) return;
    Granny* granny = Granny::instance.Get();
    if (!granny) {
        if (!warnedNoGranny_)
            extras::WarnOnce(kTypeName, "granny", "no Granny in the scene; the ball hangs where it is");
        warnedNoGranny_ = true;
        return;
    }
    const glm::vec3 from = transform().position();
    const glm::vec3 to = granny->transform().position();
    const float step = speed * world().time().deltaTime;
    const glm::vec3 gap = to - from;
    const float distance = glm::length(gap);
    transform().SetPosition(distance <= step || distance < 1e-6f ? to : from + gap * (step / distance));
}

void GunShot::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Granny")) HitGranny();
}

void GunShot::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Granny")) HitGranny();
}

// Only a fired ball counts: one still on the gun may brush the granny while the cat stands by her.
void GunShot::HitGranny() {
    if (!attack) return;
    if (GameManagerCat* manager = extras::Manager(world(), kTypeName)) manager->GrantReward(curr_skill);
}

}  // namespace GrannyCat
