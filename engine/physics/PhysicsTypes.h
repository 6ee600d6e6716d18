// Plain types of the physics service: force modes, body constraints, query options, contact and hit
// records, and the receiver interfaces for the events that Component has no hook for. No Bullet here:
// game code sees only these.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;

// How AddForce and friends change a body's motion.
enum class ForceMode {
    Force,           // [Units: N] spread over the next physics step, scaled by the step and the mass
    Acceleration,    // [Units: m/s²] like Force but ignores the mass
    Impulse,         // [Units: N·s] at once, scaled by the mass
    VelocityChange,  // [Units: m/s] at once, ignores the mass
};

// Per-axis freezes of a body, as bit flags (the values of the usual engine's constraints field).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

// Whether a query reports trigger volumes. UseGlobal follows PhysicsSystem::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Which sides of a character body touched something during its last Move.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) | uint32_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (uint32_t(set) & uint32_t(flag)) != 0;
}

// A world-space box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }
};

// One point of a contact. The normal points from the other collider towards this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0;  // [Units: m] negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter (and OnCollisionExit) receive: the other side of the contact. The pointers are
// valid during the call only; keep a Ref to remember them.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, null for a static collider
    // [Units: m/s] the other side's velocity minus this side's, taken before the step that made contact.
    glm::vec3 relativeVelocity{0.0f};
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contactPoints{};

    std::span<const ContactPoint> contacts() const { return {contactPoints.data(), size_t(contactCount)}; }
    const ContactPoint& GetContact(int index) const { return contactPoints[size_t(index)]; }
    Transform& transform() const { return gameObject->transform(); }
    const std::string& tag() const { return gameObject->tag(); }
    bool CompareTag(std::string_view t) const { return gameObject->CompareTag(t); }
};

// A ray or sweep hit. Pointers are valid until the collider is destroyed; do not keep them across frames.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;  // [Units: m] from the origin along the direction

    Transform& transform() const { return gameObject->transform(); }
};

// A contact a character body made while moving, reported to the moving object's components.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the touched collider's object
    Rigidbody* rigidbody = nullptr;    // the touched collider's body, null for a static collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};         // surface normal at the point, pointing towards the character
    glm::vec3 moveDirection{0.0f};  // the Move call's motion, normalised
    float moveLength = 0;           // [Units: m] how far that Move had carried the body when it touched

    Transform& transform() const { return gameObject->transform(); }
};

// Implement on a component of a character body's object to hear about every contact of its moves.
class ControllerHitReceiver {
public:
    virtual ~ControllerHitReceiver() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

// Implement on a component to hear when a solid contact ends (Component has the enter hook only).
class CollisionExitReceiver {
public:
    virtual ~CollisionExitReceiver() = default;
    virtual void OnCollisionExit(const Collision& collision) = 0;
};

}  // namespace engine
