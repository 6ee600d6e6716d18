/*
 * Carries the component's calls over to its Bullet body. Reads and writes alike first bring the
 * body up to date with pending changes, so a field set just before a call already counts in it.
 * Calls that push the body also go through a gate that drops non-finite vectors and kinematic
 * bodies. Enabling registers the component with the physics system. Disabling and destruction both
 * unregister it, through the system pointer kept in the component.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

namespace {

// The Bullet body of `rb` with pending changes applied, or null when it is not simulated.
btRigidBody* LiveBody(const Rigidbody& rb) {
    detail::PhysicsImpl* impl = detail::PhysicsImpl::ImplOf(rb);
    if (!impl) return nullptr;
    // Flush comes before the proxy and its body are fetched, so the pointer returned is the one
    // left after pending changes. The proxy owns the body; fetch it again for each call instead of
    // keeping it.
    impl->Flush();
    detail::BodyProxy* b = detail::PhysicsImpl::ProxyOf(rb);
    impl->ApplySettings(*b, false);
    return b->body.get();
}

// A body that forces can move: simulated and not kinematic.
btRigidBody* PushableBody(const Rigidbody& rb, const glm::vec3& v, const char* what) {
    // A NaN or infinity added to a velocity would stay there and spread into the pose. This test
    // runs first, so the bad vector is logged even for a body that would ignore it.
    if (!detail::IsFinite(v)) {
        Log::Error(std::string("Rigidbody.") + what + " on " + rb.gameObject().Path() +
                   ": the vector is not finite; ignored");
        return nullptr;
    }
    btRigidBody* body = LiveBody(rb);
    if (!body || rb.isKinematic) return nullptr;
    return body;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // system_ starts null, so a component that was never enabled has nothing to unregister.
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    world().GetSystem<PhysicsSystem>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->RemoveBody(*this);
}

RigidbodyConstraints Rigidbody::constraints() const {
    if (freezeAll) return RigidbodyConstraints::FreezeAll;
    uint32_t c = 0;
    if (freezePositionX) c |= uint32_t(RigidbodyConstraints::FreezePositionX);
    if (freezePositionY) c |= uint32_t(RigidbodyConstraints::FreezePositionY);
    if (freezePositionZ) c |= uint32_t(RigidbodyConstraints::FreezePositionZ);
    if (freezeRotationX) c |= uint32_t(RigidbodyConstraints::FreezeRotationX);
    if (freezeRotationY) c |= uint32_t(RigidbodyConstraints::FreezeRotationY);
    if (freezeRotationZ) c |= uint32_t(RigidbodyConstraints::FreezeRotationZ);
    return RigidbodyConstraints(c);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    // HasFlag needs every bit of the flag here, so FreezePosition (14) against FreezeAll (126)
    // leaves freezeAll false and sets just the three position fields. Assigning freezeAll each
    // time matters, as a stale true would override the other six in constraints().
    freezeAll = HasFlag(c, RigidbodyConstraints::FreezeAll);
    freezePositionX = HasFlag(c, RigidbodyConstraints::FreezePositionX);
    freezePositionY = HasFlag(c, RigidbodyConstraints::FreezePositionY);
    freezePositionZ = HasFlag(c, RigidbodyConstraints::FreezePositionZ);
    freezeRotationX = HasFlag(c, RigidbodyConstraints::FreezeRotationX);
    freezeRotationY = HasFlag(c, RigidbodyConstraints::FreezeRotationY);
    freezeRotationZ = HasFlag(c, RigidbodyConstraints::FreezeRotationZ);
    // Called for its side effect: the new freezes reach the body now, not at the next step or
    // query.
    LiveBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
    btRigidBody* body = LiveBody(*this);
    return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (btRigidBody* body = PushableBody(*this, v, "SetVelocity")) {
        // The factor multiplies axis by axis, so an axis with factor 0 gets no velocity.
        // setLinearVelocity does not apply it by itself.
        body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
        // Bullet does not move a sleeping body, so the new velocity would have no effect until
        // something else woke it.
        body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    btRigidBody* body = LiveBody(*this);
    return body ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (btRigidBody* body = PushableBody(*this, w, "SetAngularVelocity")) {
        body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
        body->activate(true);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    btRigidBody* body = LiveBody(*this);
    if (!body) return transform().position();
    return ToGlm(body->getWorldTransform() * ToBt(detail::PhysicsImpl::ProxyOf(*this)->localCenter));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = PushableBody(*this, force, "AddForce");
    if (!body) return;
    btVector3 f = ToBt(force);
    // With mass 2 and a 0.02 s step, a vector of length 10 changes the speed by 0.1 as Force, 0.2
    // as Acceleration, 5 as Impulse and 10 as VelocityChange, before damping. The first two add up
    // in Bullet until the step uses them.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(f * body->getMass());
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = PushableBody(*this, torque, "AddTorque");
    if (!body) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet keeps the inverse inertia. Inverting it back gives the torque that yields
            // this angular acceleration whatever the body's mass and shape.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!detail::IsFinite(position)) {
        Log::Error("Rigidbody.AddForceAtPosition on " + gameObject().Path() +
                   ": the position is not finite; ignored");
        return;
    }
    btRigidBody* body = PushableBody(*this, force, "AddForceAtPosition");
    if (!body) return;
    btVector3 f = ToBt(force);
    // Bullet wants an offset from its centre of mass, not a world point. An upward force of 10 at
    // an arm of 1 along X adds a torque of 10 about Z.
    btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * body->getMass(), arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels out of the linear change, but the spin still depends on the
            // inertia.
            body->applyImpulse(f * body->getMass(), arm);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier) || !detail::IsFinite(explosionPosition)) {
        Log::Error("Rigidbody.AddExplosionForce on " + gameObject().Path() +
                   ": an argument is not finite; ignored");
        return;
    }
    // Used only as a test. It must precede worldCenterOfMass, which falls back to the transform
    // position for a body that is not simulated.
    if (!PushableBody(*this, explosionPosition, "AddExplosionForce")) return;
    glm::vec3 center = worldCenterOfMass();
    float distance = glm::length(center - explosionPosition);
    if (explosionRadius > 0 && distance > explosionRadius) return;
    // A negative radius counts as 0, and the fade reaches exactly 0 at the edge.
    float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
    // Force 100, radius 10 and modifier 4 at the origin, with the body at (3, 0, 0): the falloff
    // is 0.7, the direction (0.6, 0.8, 0) and the push (42, 56, 0).
    glm::vec3 from = explosionPosition - glm::vec3(0, upwardsModifier, 0);
    glm::vec3 away = center - from;
    float len = glm::length(away);
    if (len < 1e-6f) return;  // centred on the body: no direction to push in
    AddForce(away / len * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
    btRigidBody* body = LiveBody(*this);
    if (!body || isKinematic) return;
    // Cleared so that the body does not resume its old motion when woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState leaves a body alone whose deactivation is disabled.
    body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = LiveBody(*this))
        if (!isKinematic) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Even this query applies pending changes first, so it can alter the physics world.
    btRigidBody* body = LiveBody(*this);
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
