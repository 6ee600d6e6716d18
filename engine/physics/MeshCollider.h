// MeshCollider: a static triangle mesh (floors, walls, furniture shells). It never joins a body: on an
// object with a Rigidbody it still acts as a static collider that follows the transform. The mesh comes
// from data (`vertices` and `triangles`, three indices per triangle), from SetMesh, or, while both are
// empty, from the object's ShapeRenderer primitive (box, plane, cylinder, sphere or capsule).
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "MeshCollider";
    static void Reflect(TypeBuilder<MeshCollider>& t) {
        t.Base<Collider>();
        t.Field("vertices", &MeshCollider::vertices);
        t.Field("triangles", &MeshCollider::triangles);
    }

    std::vector<glm::vec3> vertices;  // [Units: m] local positions
    std::vector<int> triangles;       // three vertex indices per triangle

    // Replaces the mesh; takes effect at the next physics step or query.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
    // Call after editing `vertices` or `triangles` in place (resizing is noticed on its own).
    void MarkMeshChanged() { ++version_; }

    // The mesh in use: the data, or the one made from the object's shape.
    const std::vector<glm::vec3>& meshVertices() const;
    const std::vector<int>& meshTriangles() const;

    ShapeDesc Describe() const override;

private:
    uint64_t version_ = 0;
    // Made from the ShapeRenderer when the data is empty; rebuilt when the shape changes.
    mutable std::vector<glm::vec3> shapeVertices_;
    mutable std::vector<int> shapeTriangles_;
    mutable uint64_t shapeSignature_ = 0;
    mutable bool usesShape_ = false;
};

}  // namespace engine
