// GlMeshes: the GPU meshes the scene is drawn with. Unit primitives made once (box of edge 1, sphere of
// diameter 1, cylinder of diameter 1 and height 1 along y, plane of 1 x 1 in x and z, all centred on
// the origin) that each ShapeRenderer scales to its size, and meshes of ShapeKind::Mesh: a Wavefront
// OBJ file under content/ (positions, optional vertex colours, faces; flat normals are computed), kept
// by path. The content tools write the models this way, each part coloured by its vertices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"

namespace engine::gl {

// Interleaved position, normal, texture coordinate, colour (white for the primitives).
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec3 color{1.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

struct GlMesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    uint32_t ebo = 0;
    int indexCount = 0;
    // A sphere round every vertex, in the mesh's own units, for culling.
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0;
    std::shared_ptr<const MeshData> data;  // the uploaded vertices, kept for batching still shapes
};

// CPU-side primitives (also what tests measure).
MeshData MakeBox();
MeshData MakeSphere(int slices = 24, int stacks = 16);
MeshData MakeCylinder(int slices = 24);
MeshData MakePlane();
// Triangles from positions (flat normals per face, as a mesh collider's data would give), coloured by
// `colors` (one per position) when it is not empty. A face's texture coordinates are its vertices'
// positions projected on the plane it faces most, one unit of texture a metre.
MeshData MakeFromTriangles(const std::vector<glm::vec3>& positions, const std::vector<int>& triangles,
                           const std::vector<glm::vec3>& colors = {});
// "v x y z [r g b]" and "f a b c ..." lines (1-based indices, negative ones relative, "a/b/c" forms; the
// colour, 0..1, is the common vertex-colour extension); fails for a file that cannot be read or
// holds no face.
Result<MeshData> ParseObj(std::string_view text);

class GlMeshes {
public:
    explicit GlMeshes(std::filesystem::path contentDir);
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    const GlMesh& box() const { return box_; }
    const GlMesh& sphere() const { return sphere_; }
    const GlMesh& cylinder() const { return cylinder_; }
    const GlMesh& plane() const { return plane_; }
    // The mesh of an OBJ file; null (logged once) when it cannot be loaded.
    const GlMesh* File(std::string_view path);

    static GlMesh Upload(const MeshData& data);
    static void Release(GlMesh& mesh);

private:
    std::filesystem::path contentDir_;
    GlMesh box_, sphere_, cylinder_, plane_;
    std::map<std::string, GlMesh, std::less<>> files_;  // an empty mesh marks a file that failed
};

}  // namespace engine::gl
