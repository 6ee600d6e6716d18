/*
 * Answers nearest-point, path and straight-line queries on a Detour mesh. Every query first snaps
 * its point to a polygon: the search box is cut down to the mesh bounds, then NearestPointQuery
 * measures each polygon found in it. CalculatePath and Raycast start from the snapped polygon and
 * share the scratch buffers, so one call overwrites what the last one left there. Points that are
 * not finite are turned away before Detour sees them.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxSampleDistance = 1e5f;  // [Units: m] beyond any level: keeps the query box finite

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The true nearest point in 3D over every polygon in the search box. Detour's own nearest-polygon
// query counts a point hovering over a polygon within the climb height as distance zero, which
// would let a point on a table snap to the floor below it.
class NearestPointQuery : public dtPolyQuery {
public:
    NearestPointQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}
    // Detour hands over the polygons in batches, so the best so far lives in the object and
    // carries from one call to the next.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            float d = dtVdistSqr(center_, closest);
            if (d < bestDistSqr) {
                bestDistSqr = d;
                bestRef = refs[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    dtPolyRef bestRef = 0;
    float bestDistSqr = FLT_MAX;
    float bestPoint[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    // Points at the caller's vector without copying it, so that vector must outlive the query.
    const float* center_;
};

// Unit normal, turned to point up whichever way the polygon winds; straight up when the reference
// is stale or the polygon has no area. A flat unit square sums to (0, 2, 0) or (0, -2, 0), and
// both end as (0, 1, 0).
glm::vec3 PolyNormal(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return {0, 1, 0};
    // Newell's method: robust for any convex polygon.
    glm::vec3 n(0.0f);
    for (int j = 0; j < poly->vertCount; ++j) {
        const float* a = &tile->verts[poly->verts[j] * 3];
        const float* b = &tile->verts[poly->verts[(j + 1) % poly->vertCount] * 3];
        n.x += (a[1] - b[1]) * (a[2] + b[2]);
        n.y += (a[2] - b[2]) * (a[0] + b[0]);
        n.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    float len = glm::length(n);
    if (len <= 0) return {0, 1, 0};
    n /= len;
    return n.y < 0 ? -n : n;
}

// Detour walks every tile cell the query box covers, so a box far larger than the mesh costs time
// for nothing: cut it down to the mesh bounds. False when they do not meet.
bool ClampQueryBox(const glm::vec3& boundsMin, const glm::vec3& boundsMax, const glm::vec3& center,
                   const glm::vec3& extents, glm::vec3& outCenter, glm::vec3& outExtents) {
    // The centimetre of margin keeps a perfectly flat mesh from being missed through rounding.
    // With bounds 0 to 10, a point at 50 and an extent of 100, the box becomes -0.01 to 10.01:
    // centre 5, half size 5.01.
    glm::vec3 lo = glm::max(center - extents, boundsMin - 0.01f);
    glm::vec3 hi = glm::min(center + extents, boundsMax + 0.01f);
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    outCenter = (lo + hi) * 0.5f;
    outExtents = (hi - lo) * 0.5f;
    return true;
}

}  // namespace

// Leaves the mesh and query null, which is the empty state; NavMeshBuilder fills them in.
NavMesh::NavMesh()
    : filter_(std::make_unique<dtQueryFilter>()),
      pathPolys_(std::make_unique<NavPolyRef[]>(kMaxPathPolys)),
      straightPath_(std::make_unique<float[]>(kMaxPathPolys * 3)) {
    filter_->setIncludeFlags(kPolyFlagWalk);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
}

glm::vec3 NavMesh::DefaultSnapExtents() const {
    // Radius 0.3, climb 0.4 and cell height 0.1 give 0.8 m sideways and 0.6 m up and down.
    float horizontal = settings_.agentRadius + 0.5f;
    float vertical = settings_.agentMaxClimb + 2 * settings_.cellHeight;
    return {horizontal, vertical, horizontal};
}

NavPolyRef NavMesh::FindNearestPoly(const glm::vec3& point, const glm::vec3& extents,
                                    glm::vec3& nearest) const {
    // On every failure the result is 0 and `nearest` is left as it was.
    if (IsEmpty() || !Finite(point) || !Finite(extents)) return 0;
    glm::vec3 center, half;
    if (!ClampQueryBox(boundsMin_, boundsMax_, point, glm::abs(extents), center, half)) return 0;
    // Search the clamped box, but measure from the point itself.
    NearestPointQuery query(*query_, &point.x);
    query_->queryPolygons(&center.x, &half.x, filter_.get(), &query);
    if (!query.bestRef) return 0;
    // Polygons that only reach into the box can have their nearest point outside it.
    glm::vec3 best(query.bestPoint[0], query.bestPoint[1], query.bestPoint[2]);
    glm::vec3 offset = glm::abs(best - point);
    if (glm::any(glm::greaterThan(offset, glm::abs(extents)))) return 0;
    nearest = best;
    return query.bestRef;
}

NavPolyRef NavMesh::SamplePoly(const glm::vec3& point, float maxDistance, glm::vec3& nearest) const {
    // Written as a negation so that a NaN distance is refused too; an infinite one passes and is
    // capped on the next line.
    if (IsEmpty() || !Finite(point) || !(maxDistance > 0)) return 0;
    maxDistance = std::min(maxDistance, kMaxSampleDistance);
    glm::vec3 center, half;
    if (!ClampQueryBox(boundsMin_, boundsMax_, point, glm::vec3(maxDistance), center, half)) return 0;
    NearestPointQuery query(*query_, &point.x);
    query_->queryPolygons(&center.x, &half.x, filter_.get(), &query);
    // The search box has corners outside the sphere: with maxDistance 2, a point 1.9 away in both
    // x and z has squared distance 7.22, over 4, and is refused.
    if (!query.bestRef || query.bestDistSqr > maxDistance * maxDistance) return 0;
    nearest = {query.bestPoint[0], query.bestPoint[1], query.bestPoint[2]};
    return query.bestRef;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    glm::vec3 nearest;
    NavPolyRef ref = SamplePoly(point, maxDistance, nearest);
    if (!ref) return false;
    hit.hit = true;
    hit.position = nearest;
    hit.distance = glm::distance(point, nearest);
    hit.normal = PolyNormal(*navMesh_, ref);
    return true;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const {
    return CalculatePath(from, to, DefaultSnapExtents(), path);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, const glm::vec3& snapExtents,
                            NavMeshPath& path) const {
    path.Clear();
    glm::vec3 start, end;
    dtPolyRef startRef = FindNearestPoly(from, snapExtents, start);
    dtPolyRef endRef = FindNearestPoly(to, snapExtents, end);
    if (!startRef || !endRef) return false;
    int polyCount = 0;
    dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), pathPolys_.get(),
                                       &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // When the end cannot be reached, findPath still succeeds with a route to the polygon nearest
    // to it, so the last polygon has to be compared with the one asked for.
    bool partial = pathPolys_[polyCount - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    // Pull the end onto the last polygon reached, so that the final corner lies on the mesh there.
    if (partial && pathPolys_[polyCount - 1] != endRef) {
        glm::vec3 closest;
        if (dtStatusSucceed(
                query_->closestPointOnPoly(pathPolys_[polyCount - 1], &end.x, &closest.x, nullptr)))
            end = closest;
    }
    int cornerCount = 0;
    // Without option flags only the two ends and the turning points come back, so a straight walk
    // over many polygons has two corners.
    status = query_->findStraightPath(&start.x, &end.x, pathPolys_.get(), polyCount, straightPath_.get(),
                                      nullptr, nullptr, &cornerCount, kMaxPathPolys, 0);
    if (dtStatusFailed(status) || cornerCount == 0) return false;
    path.corners.resize(size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners[size_t(i)] = {straightPath_[i * 3], straightPath_[i * 3 + 1], straightPath_[i * 3 + 2]};
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // FindNearestPoly checks `from`, but nothing further on checks `to`.
    if (!Finite(to)) return false;
    glm::vec3 start;
    dtPolyRef startRef = FindNearestPoly(from, DefaultSnapExtents(), start);
    if (!startRef) return false;
    float t = 0;
    glm::vec3 normal(0.0f);
    int visited = 0;
    dtStatus status = query_->raycast(startRef, &start.x, &to.x, filter_.get(), &t, &normal.x,
                                      pathPolys_.get(), &visited, kMaxPathPolys);
    if (dtStatusFailed(status)) return false;
    // Detour reports FLT_MAX when the ray reaches the end without meeting an edge. The distance
    // counts from the snapped start, not from `from`.
    if (t == FLT_MAX || t >= 1.0f) {
        hit.position = to;
        hit.distance = glm::distance(start, to);
        return false;
    }
    hit.hit = true;
    // A start at x 0, an end at x 10 and t 0.4 stop at x 4. The height is taken from the straight
    // line too, not from the surface.
    hit.position = start + (to - start) * t;
    hit.normal = normal;
    hit.distance = glm::distance(start, hit.position);
    return true;
}

}  // namespace engine
