// The primitive colliders: box, sphere and capsule. Sizes are in the object's local units and scale
// with the object's world scale (a sphere by the largest axis, a capsule's radius by the largest of
// the two axes across it). A zero, negative or non-finite size is logged with the object's path and
// the collider is left out of the physics world until it is fixed.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void Reflect(TypeBuilder<BoxCollider>& t) {
        t.Base<Collider>();
        t.Field("center", &BoxCollider::center);
        t.Field("size", &BoxCollider::size);
    }

    glm::vec3 center{0.0f};  // [Units: m] local offset of the box
    glm::vec3 size{1.0f};    // [Units: m] [Limit: > 0 on each axis] full size

    ShapeDesc Describe() const override { return {ColliderShape::Box, center, size}; }
};

class SphereCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    static void Reflect(TypeBuilder<SphereCollider>& t) {
        t.Base<Collider>();
        t.Field("center", &SphereCollider::center);
        t.Field("radius", &SphereCollider::radius);
    }

    glm::vec3 center{0.0f};  // [Units: m]
    float radius = 0.5f;     // [Units: m] [Limit: > 0]

    ShapeDesc Describe() const override { return {ColliderShape::Sphere, center, glm::vec3(radius, 0, 0)}; }
};

class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";
    static void Reflect(TypeBuilder<CapsuleCollider>& t) {
        t.Base<Collider>();
        t.Field("center", &CapsuleCollider::center);
        t.Field("radius", &CapsuleCollider::radius);
        t.Field("height", &CapsuleCollider::height);
        t.Field("direction", &CapsuleCollider::direction);
    }

    glm::vec3 center{0.0f};  // [Units: m]
    float radius = 0.5f;     // [Units: m] [Limit: > 0]
    float height =
        2.0f;           // [Units: m] [Limit: > 0] end to end, caps included; below 2 * radius it is a sphere
    int direction = 1;  // [Limit: 0 (X), 1 (Y) or 2 (Z)] the local axis the capsule lies along

    ShapeDesc Describe() const override {
        return {ColliderShape::Capsule, center, glm::vec3(radius, height, float(direction))};
    }
};

}  // namespace engine
