// Rigidbody: makes its object (and the solid colliders on it and on children without a body of their
// own) a simulated body. Dynamic bodies are moved by the physics step and write their pose back to the
// transform after it; kinematic bodies follow their transform. Setting the transform of a dynamic body
// teleports it (its velocity is kept). Field changes take effect at the next physics step or query;
// velocities and forces act at once. Removing the component leaves its colliders as static colliders.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
namespace detail {
struct BodyProxy;
struct PhysicsImpl;
}  // namespace detail

class Rigidbody : public Component {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";
    static void Reflect(TypeBuilder<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::mass);
        t.Field("drag", &Rigidbody::drag);
        t.Field("angularDrag", &Rigidbody::angularDrag);
        t.Field("useGravity", &Rigidbody::useGravity);
        t.Field("isKinematic", &Rigidbody::isKinematic);
        t.Field("freezePositionX", &Rigidbody::freezePositionX);
        t.Field("freezePositionY", &Rigidbody::freezePositionY);
        t.Field("freezePositionZ", &Rigidbody::freezePositionZ);
        t.Field("freezeRotationX", &Rigidbody::freezeRotationX);
        t.Field("freezeRotationY", &Rigidbody::freezeRotationY);
        t.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
        t.Field("freezeAll", &Rigidbody::freezeAll);
        t.Field("sleepThreshold", &Rigidbody::sleepThreshold);
        t.Op("Sleep", &Rigidbody::Sleep);
        t.Op("WakeUp", &Rigidbody::WakeUp);
    }

    ~Rigidbody() override;

    // scene values
    float mass = 1;             // [Units: kg] [Limit: > 0; smaller values are logged and raised to 1e-7]
    float drag = 0;             // [Units: 1/s] [Limit: >= 0] linear damping
    float angularDrag = 0.05f;  // [Units: 1/s] [Limit: >= 0]
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform, pushes dynamic bodies, is never pushed
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    bool freezeAll = false;  // all six of the above
    // [Units: J/kg] [Limit: >= 0] the body falls asleep below this kinetic energy per kilogram;
    // 0 keeps it awake.
    float sleepThreshold = 0.005f;

    // The freezes as flags, and setting them all at once.
    RigidbodyConstraints constraints() const;
    void SetConstraints(RigidbodyConstraints c);

    // [Units: m/s] world space
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    // [Units: rad/s] world space
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // The point the explosion force pushes from: the centre of the body's colliders.
    glm::vec3 worldCenterOfMass() const;

    // Forces on kinematic bodies and bodies outside the physics world are ignored.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // Pushes away from `explosionPosition`, fading linearly to nothing at `explosionRadius` (a radius of
    // 0 reaches everywhere at full strength). A positive `upwardsModifier` moves the point the push
    // comes from that far down, which lifts the body; the reach is measured from the real centre.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend struct detail::PhysicsImpl;
    PhysicsSystem* system_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
