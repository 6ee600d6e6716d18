// Collider: the base of every shape the physics world knows. A collider takes part while it is enabled
// and its object is active; it takes its pose and scale from its object's transform, its layer from its
// object, and belongs to the nearest Rigidbody on its object or an ancestor (attachedRigidbody). Without
// one it is a static collider that may still be moved by setting its transform (docs/physics.md).
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
class MeshCollider;

namespace detail {
struct ColliderProxy;
struct PhysicsImpl;
}  // namespace detail

enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Mesh, Character };

// What a collider asks the physics world to build, in the collider's local units (before scale).
struct ShapeDesc {
    ColliderShape kind = ColliderShape::Box;
    glm::vec3 center{0.0f};
    // Box: full size. Sphere: x = radius. Capsule and character: x = radius, y = height, z = axis (0, 1, 2).
    glm::vec3 dims{1.0f};
    const MeshCollider* mesh = nullptr;  // Mesh only
    uint64_t meshVersion = 0;            // changes whenever the mesh data does
    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
public:
    static constexpr std::string_view kTypeName = "Collider";
    static void Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

    ~Collider() override;

    // scene values
    bool isTrigger = false;  // a volume that reports enter/stay/exit and blocks nothing

    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty at the object's position while the collider is not
    // in the physics world.
    Bounds bounds() const;
    // In the physics world now: enabled, active and with a valid shape.
    bool IsSimulated() const;

    virtual ShapeDesc Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend struct detail::PhysicsImpl;
    PhysicsSystem* system_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
    // While disabled: the system keeping this collider's proxy (shape and Bullet object) for its
    // next enable, so switching a collider off and on allocates nothing.
    PhysicsSystem* parkedIn_ = nullptr;
};

}  // namespace engine
