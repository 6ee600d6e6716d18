// NavMesh: a built navigation mesh and the queries on it. Immutable once built (shared by every world
// that loads the same content through NavMeshCache); the queries reuse scratch buffers, so like the
// rest of the engine it is used from the main thread only.
//
// A mesh built from nothing walkable is empty: IsEmpty() is true and every query answers "not found".
#pragma once

#include <cstdint>
#include <memory>

#include "engine/nav/NavTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A Detour polygon reference (the library is built with 32-bit references).
using NavPolyRef = unsigned int;

class NavMesh {
public:
    // Poly flag of every polygon agents may use; dropped islands keep flags 0 and no filter admits them.
    static constexpr uint16_t kPolyFlagWalk = 1;
    static constexpr int kMaxPathPolys = 512;

    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    bool IsEmpty() const { return navMesh_ == nullptr || walkablePolyCount_ == 0; }
    uint64_t contentHash() const { return contentHash_; }
    const NavBuildSettings& settings() const { return settings_; }
    int polyCount() const { return polyCount_; }                  // including dropped islands
    int walkablePolyCount() const { return walkablePolyCount_; }  // reachable polygons
    int droppedPolyCount() const { return polyCount_ - walkablePolyCount_; }
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }

    // The nearest navigable point within `maxDistance` (a sphere, all areas) of `point`. False, with
    // hit.hit false and hit.position at infinity, when there is none or the input is not finite.
    // [Units: m] [Limit: maxDistance > 0]
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;
    // The same search: the polygon (0 when none) and the point on it.
    NavPolyRef SamplePoly(const glm::vec3& point, float maxDistance, glm::vec3& nearest) const;

    // A path over the mesh. Both ends are first snapped to the mesh within `snapExtents` (half sizes
    // of a box: keep its height small so a point above a floor does not snap to the floor below).
    // True for a complete or a partial path (path.status tells which); false and PathInvalid when
    // an end is off the mesh. `path.corners` is reused, so a caller that keeps one path allocates
    // only while it grows.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const;
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, const glm::vec3& snapExtents,
                       NavMeshPath& path) const;

    // Walks the mesh surface in a straight line from `from` towards `to`. True when blocked before
    // `to` (hit.position is the stop, hit.normal the edge's normal); false when the line is clear or
    // `from` is off the mesh (then hit.hit is false too).
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const;

    // Snaps to the nearest walkable polygon in a box of half sizes `extents` round `point`: the
    // polygon reference (0 when none) and the point on it.
    NavPolyRef FindNearestPoly(const glm::vec3& point, const glm::vec3& extents, glm::vec3& nearest) const;

    // Default half extents for snapping path ends and agents: one agent radius plus a cell round,
    // half the climb height up and down.
    glm::vec3 DefaultSnapExtents() const;

    // For the agent layer and tools built on Detour.
    dtNavMesh* detourMesh() const { return navMesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    friend class NavMeshBuilder;
    friend class NavMeshFile;
    NavMesh();

    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    NavBuildSettings settings_;
    uint64_t contentHash_ = 0;
    int polyCount_ = 0;
    int walkablePolyCount_ = 0;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    // Scratch for path queries (main thread only).
    std::unique_ptr<NavPolyRef[]> pathPolys_;
    std::unique_ptr<float[]> straightPath_;
};

}  // namespace engine
