// Plain data of the navigation layer: build settings and input, query answers. No engine objects, so
// the mesh can be built and queried on its own (tools, tests, benchmarks).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How the walkable surface is voxelised and which agent it is shaped for. Every agent walks the same
// mesh, so the agent values here are those of the largest walker of the scene.
struct NavBuildSettings {
    float cellSize = 0.1f;         // [Units: m] [Limit: 0.01 to 1] horizontal voxel size
    float cellHeight = 0.05f;      // [Units: m] [Limit: 0.01 to 1] vertical voxel size
    float agentRadius = 0.3f;      // [Units: m] [Limit: 0 to 10] clearance kept from walls and obstacles
    float agentHeight = 1.8f;      // [Units: m] [Limit: 3 * cellHeight to 20] headroom needed to stand
    float agentMaxClimb = 0.35f;   // [Units: m] [Limit: 0 to agentHeight] highest step walked up
    float agentMaxSlope = 45.0f;   // [Units: degrees] [Limit: 0 to 89] steepest walkable slope
    float minRegionArea = 0.25f;   // [Units: m^2] [Limit: >= 0] smaller isolated patches are dropped
    float mergeRegionArea = 4.0f;  // [Units: m^2] [Limit: >= 0] smaller regions merge into neighbours
    float maxEdgeLength = 12.0f;   // [Units: m] [Limit: >= 0, 0 = no limit] longest polygon edge
    float maxSimplificationError = 1.3f;  // [Units: cells] [Limit: 0.1 to 3] outline deviation
    float detailSampleDistance = 6.0f;    // [Units: cells] [Limit: 0 or >= 0.9] height detail spacing
    float detailSampleMaxError = 1.0f;    // [Units: cell heights] [Limit: >= 0]
};

// An oriented box in world space (furniture, walls): carved out of the walkable surface.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};  // [Units: m] [Limit: >= 0]
    glm::quat rotation{1, 0, 0, 0};
};

// Everything a mesh is built from. Equal inputs give equal meshes, and the cache keys on them.
struct NavMeshBuildInput {
    NavBuildSettings settings;
    // Triangles of the static walkable geometry, world space, three indices each. A face's normal
    // (b - a) x (c - a) points out of the solid (up for a floor); only faces whose normal is within
    // agentMaxSlope of straight up are walkable.
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    // Volumes no agent may enter; carved with the agent radius added round them.
    std::vector<NavBox> obstacles;
    // Points on the parts of the mesh to keep (agents' start positions). Polygons not connected to any
    // seed are dropped. With no seed, or none on the mesh, the largest connected part is kept.
    std::vector<glm::vec3> seeds;

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // The 12 triangles of a box's faces (a floor slab, a raised platform, a ramp).
    void AddBox(const NavBox& box);
    // Two triangles of a flat four-cornered face (corners in order round it), turned to face up.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
};

// Answer of SamplePosition and Raycast.
struct NavMeshHit {
    bool hit = false;
    // Where the point was found; when nothing was found every coordinate is +infinity, so a caller
    // that forgets to check gets a point no distance test ever accepts.
    glm::vec3 position{std::numeric_limits<float>::infinity()};
    glm::vec3 normal{0.0f};
    float distance = std::numeric_limits<float>::infinity();  // [Units: m] from the query point
};

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the reachable point nearest the target
    PathInvalid,   // no path: an end is off the mesh, or bad input
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;  // start, turning points, end; empty when invalid
    float Length() const;
    void Clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};

enum class NavBuildStatus {
    Ok,
    Empty,            // no walkable triangles, or nothing walkable survived the build
    InvalidSettings,  // a setting outside its limits
    InvalidInput,     // non-finite coordinates, an index out of range, a level too large
    Failed,           // Recast or Detour refused (out of memory, too many vertices)
};

const char* NavBuildStatusName(NavBuildStatus status);

}  // namespace engine
