/*
 * Supplies the triangles a mesh collider is built from: its own vertices and triangles or, when
 * both are empty, a mesh generated from the ShapeRenderer on the same object. Describe picks the
 * source, rebuilds the generated mesh when the shape's values have changed, and returns a version
 * hash for the data. meshVertices and meshTriangles follow the source picked by the last Describe,
 * so that call has to come first.
 */
#include "engine/physics/MeshCollider.h"

#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

namespace {

constexpr int kSegments = 16;  // around a round shape
constexpr int kCapRings = 4;   // per half sphere

// The multiply makes the order count, so swapping two different sizes gives another hash.
uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}
uint64_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Bits 0, 1 and 2 of the corner number choose the side in x, y and z: corner 5 is (+x, -y, +z).
// The face table relies on this numbering.
void Box(const glm::vec3& size, std::vector<glm::vec3>& v, std::vector<int>& t) {
    glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) t.insert(t.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
}

// A round shape made of rings (height, radius) turned about the local y axis.
void Lathe(const std::vector<glm::vec2>& profile, std::vector<glm::vec3>& v, std::vector<int>& t) {
    // Vertex s of ring r has index r * kSegments + s. The modulo below joins the last segment to
    // the first: for r 0 and s 15, the corners a, b, c, d are 15, 0, 31, 16. The profile must not
    // be empty, as `last` is taken from its size minus one.
    for (const glm::vec2& ring : profile)
        for (int s = 0; s < kSegments; ++s) {
            float a = 2.0f * 3.14159265f * float(s) / float(kSegments);
            v.push_back({ring.y * std::cos(a), ring.x, ring.y * std::sin(a)});
        }
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            int a = int(r) * kSegments + s, b = int(r) * kSegments + (s + 1) % kSegments;
            int c = a + kSegments, d = b + kSegments;
            t.insert(t.end(), {a, b, d, a, d, c});
        }
    // Close the flat ends (a cylinder's; a sphere's end rings have no width).
    int last = int(profile.size() - 1) * kSegments;
    for (int s = 1; s + 1 < kSegments; ++s) {
        t.insert(t.end(), {0, s + 1, s});
        t.insert(t.end(), {last, last + s, last + s + 1});
    }
}

void Rounded(float radius, float height, std::vector<glm::vec3>& v, std::vector<int>& t) {
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= kCapRings; ++i) {
        float a = -1.5707963f + 1.5707963f * float(i) / float(kCapRings);
        profile.push_back({-half + radius * std::sin(a), radius * std::cos(a)});
    }
    for (int i = 0; i <= kCapRings; ++i) {
        float a = 1.5707963f * float(i) / float(kCapRings);
        profile.push_back({half + radius * std::sin(a), radius * std::cos(a)});
    }
    Lathe(profile, v, t);
}

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Needed when the new data has the same sizes and lands at the same addresses, where the rest
    // of the hash would not change.
    ++version_;
}

const std::vector<glm::vec3>& MeshCollider::meshVertices() const {
    return usesShape_ ? shapeVertices_ : vertices;
}
const std::vector<int>& MeshCollider::meshTriangles() const {
    return usesShape_ ? shapeTriangles_ : triangles;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d{ColliderShape::Mesh};
    d.mesh = this;
    uint64_t h = 14695981039346656037ull;
    usesShape_ = false;
    const ShapeRenderer* shape =
        vertices.empty() && triangles.empty() ? gameObject().GetComponent<ShapeRenderer>() : nullptr;
    if (shape && shape->shape != ShapeKind::Mesh) {
        usesShape_ = true;
        uint64_t signature =
            Mix(Mix(Mix(Mix(Mix(h, uint64_t(shape->shape) + 1), Bits(shape->size.x)), Bits(shape->size.y)),
                    Bits(shape->size.z)),
                Mix(Bits(shape->radius), Bits(shape->height)));
        if (signature != shapeSignature_) {
            shapeSignature_ = signature;
            shapeVertices_.clear();
            shapeTriangles_.clear();
            switch (shape->shape) {
                case ShapeKind::Box:
                    Box(shape->size, shapeVertices_, shapeTriangles_);
                    break;
                case ShapeKind::Plane:
                    shapeVertices_ = {{-shape->size.x / 2, 0, -shape->size.z / 2},
                                      {shape->size.x / 2, 0, -shape->size.z / 2},
                                      {shape->size.x / 2, 0, shape->size.z / 2},
                                      {-shape->size.x / 2, 0, shape->size.z / 2}};
                    shapeTriangles_ = {0, 2, 1, 0, 3, 2};
                    break;
                case ShapeKind::Cylinder:
                    Lathe({{-shape->height / 2, shape->radius}, {shape->height / 2, shape->radius}},
                          shapeVertices_, shapeTriangles_);
                    break;
                case ShapeKind::Sphere:
                    Rounded(shape->radius, 2 * shape->radius, shapeVertices_, shapeTriangles_);
                    break;
                case ShapeKind::Capsule:
                    Rounded(shape->radius, shape->height, shapeVertices_, shapeTriangles_);
                    break;
                case ShapeKind::Mesh:
                    break;
            }
        }
        // Clearing keeps the buffers, so a box resized from 1 to 2 can have the same addresses and
        // counts as before; without the signature the hash would miss the change.
        h = Mix(h, signature);
    }
    // Resizing or swapping the data changes the signature; edits in place need MarkMeshChanged.
    const auto& v = meshVertices();
    const auto& t = meshTriangles();
    h = Mix(h, version_);
    h = Mix(h, v.size());
    h = Mix(h, t.size());
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(v.data())));
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(t.data())));
    d.meshVersion = h;
    return d;
}

}  // namespace engine
