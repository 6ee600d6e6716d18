/*
 * Turns quads and boxes into the triangle lists a mesh build reads, choosing each winding by
 * testing the normal, and gives small answers about paths and build results.
 */
#include "engine/nav/NavTypes.h"

namespace engine {

// Vertices are not shared: with 3 already stored, the new triangle's indices are 3, 4, 5. The
// winding is kept as given.
void NavMeshBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    auto base = uint32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavMeshBuildInput::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                const glm::vec3& d) {
    // For (0,0,0), (1,0,0), (1,0,1) the y is -1, so both triangles are reversed to face up. A
    // vertical quad gives 0 and keeps its order.
    if (glm::cross(b - a, c - a).y >= 0) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    } else {
        AddTriangle(a, c, b);
        AddTriangle(a, d, c);
    }
}

void NavMeshBuildInput::AddBox(const NavBox& box) {
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 is (+, -, +). The
        // face table relies on this numbering.
        glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corner[i] = box.center + box.rotation * (sign * box.halfExtents);
    }
    // Faces as corner quads with their outward axis; each is wound so its normal points out.
    struct Face {
        int a, b, c, d;
        glm::vec3 out;
    };
    const Face faces[6] = {
        {2, 3, 7, 6, {0, 1, 0}},  {0, 4, 5, 1, {0, -1, 0}}, {1, 5, 7, 3, {1, 0, 0}},
        {0, 2, 6, 4, {-1, 0, 0}}, {4, 6, 7, 5, {0, 0, 1}},  {0, 1, 3, 2, {0, 0, -1}},
    };
    for (const Face& f : faces) {
        glm::vec3 out = box.rotation * f.out;
        const glm::vec3 &a = corner[f.a], &b = corner[f.b], &c = corner[f.c], &d = corner[f.d];
        if (glm::dot(glm::cross(b - a, c - a), out) >= 0) {
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        } else {
            AddTriangle(a, c, b);
            AddTriangle(a, d, c);
        }
    }
}

float NavMeshPath::Length() const {
    float length = 0;
    // Starts at the second corner, so an empty or one-point path has length 0.
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

const char* NavBuildStatusName(NavBuildStatus status) {
    switch (status) {
        case NavBuildStatus::Ok:
            return "ok";
        case NavBuildStatus::Empty:
            return "empty";
        case NavBuildStatus::InvalidSettings:
            return "invalid settings";
        case NavBuildStatus::InvalidInput:
            return "invalid input";
        case NavBuildStatus::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace engine
