// MeshCollider: a static triangle mesh (floors, walls, furniture shells). It never joins a body: on an
// object with a Rigidbody it still acts as a static collider that follows the transform. The mesh comes
// from data (`vertices` and `triangles`, three indices per triangle) or from SetMesh.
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

    ShapeDesc Describe() const override;

private:
    uint64_t version_ = 0;
};

}  // namespace engine
