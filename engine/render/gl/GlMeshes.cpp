/*
 * Builds triangle meshes in memory and puts them on the GPU. The Make functions and ParseObj fill
 * a MeshData; Upload copies it into GL buffers and works out a bounding sphere, and Release
 * deletes the buffers. The constructor uploads the four built-in shapes, and File adds OBJ meshes
 * on first request and keeps them by path until the destructor. Construction, the first File call
 * for a path and destruction make GL calls, so they need the same GL context to be current.
 */
#include "engine/render/gl/GlMeshes.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

namespace {
constexpr float kPi = 3.14159265358979f;

// `u` and `v` are half edges: with lengths of 0.5 the quad is one unit square. The normal is u x
// v, and both triangles run counter-clockwise seen from the side it points to. The two must not be
// parallel, or normalize would divide by zero.
void AddQuad(MeshData& m, glm::vec3 centre, glm::vec3 u, glm::vec3 v) {
    const glm::vec3 n = glm::normalize(glm::cross(u, v));
    const uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({centre - u - v, n, {0, 0}});
    m.vertices.push_back({centre + u - v, n, {1, 0}});
    m.vertices.push_back({centre + u + v, n, {1, 1}});
    m.vertices.push_back({centre - u + v, n, {0, 1}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}
}  // namespace

MeshData MakeBox() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0});
    AddQuad(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});
    AddQuad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h});
    AddQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});
    AddQuad(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});
    AddQuad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});
    return m;
}

// Rows run from the bottom pole (v = 0, y = -0.5) to the top. Each row has slices + 1 vertices:
// the last repeats the first one's position but has u = 1 instead of 0, so the texture does not
// run backwards across the seam.
MeshData MakeSphere(int slices, int stacks) {
    MeshData m;
    for (int j = 0; j <= stacks; ++j) {
        const float v = float(j) / float(stacks);
        const float phi = v * kPi;
        for (int i = 0; i <= slices; ++i) {
            const float u = float(i) / float(slices);
            const float theta = u * 2 * kPi;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            m.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            // `a` is this vertex and `b` the one above it. With 4 slices a row has 5 vertices, so
            // j = 1, i = 2 gives a = 7, b = 12 and the triangles 7, 12, 8 and 8, 12, 13.
            const uint32_t a = uint32_t(j * (slices + 1) + i), b = a + uint32_t(slices + 1);
            for (uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(k);
        }
    return m;
}

MeshData MakeCylinder(int slices) {
    MeshData m;
    for (int i = 0; i <= slices; ++i) {
        const float u = float(i) / float(slices);
        const float theta = u * 2 * kPi;
        const glm::vec3 n(std::cos(theta), 0, std::sin(theta));
        m.vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n, {u, 0}});
        m.vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 1}});
    }
    for (int i = 0; i < slices; ++i) {
        // Side vertices come in bottom and top pairs, so pair i starts at 2i: i = 1 gives the
        // triangles 2, 3, 4 and 4, 3, 5.
        const uint32_t a = uint32_t(2 * i);
        for (uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(k);
    }
    // The caps need rim vertices of their own, because those of the side carry sideways normals.
    // Each cap is a fan round its centre vertex.
    for (const float y : {-0.5f, 0.5f}) {
        const glm::vec3 n(0, y > 0 ? 1 : -1, 0);
        const uint32_t centre = uint32_t(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int i = 0; i <= slices; ++i) {
            const float theta = float(i) / float(slices) * 2 * kPi;
            const glm::vec3 p(std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f);
            m.vertices.push_back({p, n, {p.x + 0.5f, p.z + 0.5f}});
        }
        for (int i = 0; i < slices; ++i)
            for (uint32_t k : {centre, centre + 1 + uint32_t(i), centre + 2 + uint32_t(i)})
                m.indices.push_back(k);
    }
    return m;
}

MeshData MakePlane() {
    MeshData m;
    // The cross product of these half edges is (0, 0.25, 0), so the plane faces up.
    AddQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
    return m;
}

namespace {
// Projects along the axis the normal leans to most, which avoids stretching the texture on steep
// faces. On a tie y goes before x, and x before z. The result is the plain position, so one model
// unit is one uv unit.
glm::vec2 PlanarUv(glm::vec3 p, glm::vec3 n) {
    const glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}
}  // namespace

// Gives each triangle three vertices of its own, so it can carry one flat normal; corners are not
// shared between neighbours. Colours are used only when there is one per position, otherwise the
// vertices are white.
MeshData MakeFromTriangles(const std::vector<glm::vec3>& positions, const std::vector<int>& triangles,
                           const std::vector<glm::vec3>& colors) {
    MeshData m;
    const bool colored = colors.size() == positions.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int ia = triangles[t], ib = triangles[t + 1], ic = triangles[t + 2];
        const int count = int(positions.size());
        // A triangle with an index out of range is left out and the others are kept.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const glm::vec3 a = positions[size_t(ia)], b = positions[size_t(ib)], c = positions[size_t(ic)];
        glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle without area has a zero cross product, which cannot be normalised, so it gets
        // an upward normal.
        n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
        const uint32_t base = uint32_t(m.vertices.size());
        for (const int i : {ia, ib, ic}) {
            const glm::vec3 p = positions[size_t(i)];
            m.vertices.push_back({p, n, PlanarUv(p, n), colored ? colors[size_t(i)] : glm::vec3(1.0f)});
        }
        for (uint32_t k : {0u, 1u, 2u}) m.indices.push_back(base + k);
    }
    return m;
}

// Reads only "v" and "f" lines and skips other kinds, so normals and uvs in the file are ignored
// and worked out anew. A malformed vertex or face corner fails the whole text, with its line
// number.
Result<MeshData> ParseObj(std::string_view text) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> colors;
    bool anyColor = false;
    std::vector<int> triangles;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            glm::vec3 p;
            if (!(words >> p.x >> p.y >> p.z))
                return Status::Fail("line " + std::to_string(lineNumber) + ": a vertex needs three numbers");
            positions.push_back(p);
            // A vertex without a colour stays white. It still gets an entry, which keeps `colors`
            // as long as `positions`.
            glm::vec3 c(1.0f);
            if (words >> c.r) {
                if (!(words >> c.g >> c.b))
                    return Status::Fail("line " + std::to_string(lineNumber) +
                                        ": a vertex colour needs three numbers");
                anyColor = true;
            }
            colors.push_back(c);
        } else if (kind == "f") {
            std::vector<int> face;
            std::string corner;
            while (words >> corner) {
                int index = 0;
                // Parsing stops at the first character that is not part of the number, so "7/2/3"
                // gives vertex 7.
                const auto [ptr, ec] = std::from_chars(corner.data(), corner.data() + corner.size(), index);
                if (ec != std::errc() || index == 0)
                    return Status::Fail("line " + std::to_string(lineNumber) + ": bad face corner \"" +
                                        corner + "\"");
                // File indices start at 1, and negative ones count back from the last vertex read
                // so far: with 8 positions, 1 becomes 0 and -1 becomes 7. The range is checked
                // later, in MakeFromTriangles.
                face.push_back(index > 0 ? index - 1 : int(positions.size()) + index);
            }
            // Splits the face into a fan from its first corner: corners 0, 1, 2, 3 give 0, 1, 2
            // and 0, 2, 3. This suits convex faces; one with fewer than three corners adds
            // nothing.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                for (int k : {face[0], face[i], face[i + 1]}) triangles.push_back(k);
        }
    }
    MeshData mesh = MakeFromTriangles(positions, triangles, anyColor ? colors : std::vector<glm::vec3>{});
    if (mesh.indices.empty()) return Status::Fail("no faces");
    return mesh;
}

GlMesh GlMeshes::Upload(const MeshData& data) {
    GlMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ebo);
    // The vertex array records this binding, so it must be bound at this point and the element
    // buffer must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    mesh.indexCount = int(data.indices.size());
    // The sphere is centred on the bounding box and reaches to the farthest vertex; for a cube
    // with corners at 0.5 that is about 0.87.
    if (!data.vertices.empty()) {
        glm::vec3 lo = data.vertices[0].position, hi = lo;
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        mesh.boundsCenter = (lo + hi) * 0.5f;
        for (const MeshVertex& v : data.vertices)
            mesh.boundsRadius = std::max(mesh.boundsRadius, glm::length(v.position - mesh.boundsCenter));
    }
    mesh.data = std::make_shared<const MeshData>(data);
    return mesh;
}

void GlMeshes::Release(GlMesh& mesh) {
    if (mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    // Clears the handles, so the deleted names are not used again.
    mesh = {};
}

GlMeshes::GlMeshes(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    box_ = Upload(MakeBox());
    sphere_ = Upload(MakeSphere());
    cylinder_ = Upload(MakeCylinder());
    plane_ = Upload(MakePlane());
}

GlMeshes::~GlMeshes() {
    for (GlMesh* m : {&box_, &sphere_, &cylinder_, &plane_}) Release(*m);
    for (auto& [path, mesh] : files_) Release(mesh);
}

// Returns null for a mesh that cannot be drawn. Failures are stored too, as an entry without
// indices, so a bad path is read and warned about only once, and a file mended later is not picked
// up by this object.
const GlMesh* GlMeshes::File(std::string_view path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second.indexCount ? &it->second : nullptr;
    GlMesh mesh;
    const std::string name(path);
    Status inside = CheckContentPath(path);
    std::string error = inside.message;
    if (inside.ok) {
        std::ifstream file(contentDir_ / name, std::ios::binary);
        if (!file) {
            error = "cannot be read";
        } else {
            std::stringstream text;
            text << file.rdbuf();
            Result<MeshData> data = ParseObj(text.str());
            if (data.ok)
                mesh = Upload(data.value);
            else
                error = std::move(data.message);
        }
    }
    if (!mesh.indexCount) Log::Warning("Mesh " + name + ": " + error + "; not drawn");
    auto& slot = files_.emplace(name, mesh).first->second;
    return slot.indexCount ? &slot : nullptr;
}

}  // namespace engine::gl
