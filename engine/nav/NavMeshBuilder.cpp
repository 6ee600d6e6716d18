/*
 * Builds a NavMesh from triangles, obstacle boxes and seed points. Build checks the whole input
 * first, then runs Recast's steps from heightfield to polygon mesh, packs the result for Detour
 * and drops the parts that agents cannot get to. Each step feeds on the one before, so their order
 * is fixed. Every failure goes through Fail, which pairs a message with an empty mesh. ContentKey
 * and HashKey reduce an input to bytes and a number, by which equal inputs can be recognised.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// NavMesh passes its NavPolyRef buffers straight to Detour, so the two types must have the same
// width.
static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef), "Detour must be built without DT_POLYREF64");

namespace {

constexpr int kVertsPerPoly = 6;
// About 16.8 million cells: at a cellSize of 0.25 m, a square level of 1024 m a side.
constexpr int kMaxGridCells = 4096 * 4096;  // a single-tile mesh; beyond this use a coarser cellSize
// Search nodes per query; a path search that uses them all up ends with a partial path.
constexpr int kQueryNodes = 4096;

// Collects Recast's error lines so a failed build says why.
class BuildContext : public rcContext {
public:
    // The base flag switches on both logging and timing. Logging must stay on for doLog to be
    // called; the timers are not needed.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, size_t(len));
    }
};

// Owns one Recast object and frees it on whichever path Build returns. Copying is barred because
// two owners would free it twice. The allocation may have failed, so test `p` before
// dereferencing.
template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    explicit RcPtr(T* ptr) : p(ptr) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Describe(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The empty mesh lets a caller go on querying after a failed build: the answers are "not found"
// instead of a null pointer to guard against.
NavBuildResult Fail(NavBuildStatus status, std::string message, const NavBuildSettings& settings) {
    NavBuildResult r;
    r.status = status;
    r.message = std::move(message);
    r.mesh = NavMeshBuilder::MakeEmpty(settings);
    return r;
}

// The box's footprint on the ground plane (convex hull of its corners' x and z) and its height range.
int BoxFootprint(const NavBox& box, float* outVerts, float& ymin, float& ymax) {
    glm::vec2 pts[8];
    ymin = INFINITY;
    ymax = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner's signs: i = 5 (binary 101) is +x, -y, +z.
        glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        glm::vec3 c = box.center + box.rotation * (sign * box.halfExtents);
        pts[i] = {c.x, c.z};
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
    }
    // Gift wrapping over eight points.
    int start = 0;
    // The point with the least x, and among those the least z, is sure to be on the hull.
    for (int i = 1; i < 8; ++i)
        if (pts[i].x < pts[start].x || (pts[i].x == pts[start].x && pts[i].y < pts[start].y)) start = i;
    int hull[9];
    int n = 0;
    int current = start;
    do {
        hull[n++] = current;
        int next = (current + 1) % 8;
        for (int i = 0; i < 8; ++i) {
            glm::vec2 a = pts[next] - pts[current], b = pts[i] - pts[current];
            float cross = a.x * b.y - a.y * b.x;
            // A negative cross product means point i lies to the clockwise side of the current
            // edge, so the edge swings out to it. On a tie the farther point wins, which skips
            // points along an edge and corners that fall on the same spot, as the top and bottom
            // ones of an upright box do; an unrotated box ends with four points.
            if (cross < 0 || (cross == 0 && glm::dot(b, b) > glm::dot(a, a))) next = i;
        }
        current = next;
    } while (current != start && n < 8);
    for (int i = 0; i < n; ++i) {
        outVerts[i * 3 + 0] = pts[hull[i]].x;
        // Recast tests the footprint in x and z and takes the height range separately, so y is
        // left at 0. The hull has at most eight points, so the caller's buffer needs 24 floats.
        outVerts[i * 3 + 1] = 0;
        outVerts[i * 3 + 2] = pts[hull[i]].y;
    }
    return n;
}

// Area seen from above, by the shoelace formula, so a slope counts with its ground projection. A 2
// by 3 rectangle sums to 12 or -12 depending on winding, and either gives 6.
float PolyArea(const dtMeshTile* tile, const dtPoly* poly) {
    float area = 0;
    for (int j = 0; j < poly->vertCount; ++j) {
        const float* a = &tile->verts[poly->verts[j] * 3];
        const float* b = &tile->verts[poly->verts[(j + 1) % poly->vertCount] * 3];
        area += a[0] * b[2] - b[0] * a[2];
    }
    return std::abs(area) * 0.5f;
}

// Keeps the polygons connected to a seed, or the largest connected part when no seed is on the
// mesh; the rest get flags 0, which no query filter admits. Returns the number kept.
int DropIslands(dtNavMesh& mesh, const std::vector<dtPolyRef>& seedPolys) {
    // The mesh is built as a single tile, so tile 0 holds every polygon.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(0);
    if (!tile || !tile->header) return 0;
    const int count = tile->header->polyCount;
    const dtPolyRef base = mesh.getPolyRefBase(tile);

    // Connected parts by flood fill over the polygon links.
    std::vector<int> part(size_t(count), -1);
    std::vector<float> partArea;
    std::vector<int> stack;
    for (int i = 0; i < count; ++i) {
        if (part[size_t(i)] >= 0) continue;
        int id = int(partArea.size());
        partArea.push_back(0);
        // Parts are marked when pushed, not when popped, so that no polygon is stacked or measured
        // twice.
        part[size_t(i)] = id;
        stack.push_back(i);
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            const dtPoly* poly = &tile->polys[p];
            partArea[size_t(id)] += PolyArea(tile, poly);
            for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                dtPolyRef nref = tile->links[k].ref;
                if (!nref) continue;
                // References within the tile are the base plus the polygon's index, so subtracting
                // the base gives the index back.
                int ni = int(nref - base);
                if (ni >= 0 && ni < count && part[size_t(ni)] < 0) {
                    part[size_t(ni)] = id;
                    stack.push_back(ni);
                }
            }
        }
    }

    std::vector<char> keep(partArea.size(), 0);
    bool seeded = false;
    for (dtPolyRef ref : seedPolys) {
        int index = int(ref - base);
        // A seed that found no polygon has reference 0 and has no say.
        if (!ref || index < 0 || index >= count) continue;
        keep[size_t(part[size_t(index)])] = 1;
        seeded = true;
    }
    // With parts of 40, 25 and 3 square metres and no usable seed, the 40 stays; a single seed on
    // the smallest keeps just those 3.
    if (!seeded) {
        size_t largest = 0;
        for (size_t i = 1; i < partArea.size(); ++i)
            if (partArea[i] > partArea[largest]) largest = i;
        if (!partArea.empty()) keep[largest] = 1;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        // Dropped polygons stay in the tile with their indices unchanged; only their flags go.
        if (keep[size_t(part[size_t(i)])])
            ++kept;
        else
            mesh.setPolyFlags(base | dtPolyRef(i), 0);
    }
    return kept;
}

void AppendFloat(std::string& key, float f) {
    if (f == 0) f = 0;  // one key for +0 and -0
    char bytes[sizeof(float)];
    std::memcpy(bytes, &f, sizeof(float));
    key.append(bytes, sizeof(float));
}

// Widened to eight bytes, so the key's layout does not depend on the size of size_t.
void AppendCount(std::string& key, size_t n) {
    auto v = uint64_t(n);
    char bytes[sizeof(v)];
    std::memcpy(bytes, &v, sizeof(v));
    key.append(bytes, sizeof(v));
}

void AppendVec(std::string& key, const glm::vec3& v) {
    AppendFloat(key, v.x);
    AppendFloat(key, v.y);
    AppendFloat(key, v.z);
}

}  // namespace

// Checks the settings in order and reports the first one out of range. Two limits hang on other
// settings: agentHeight must span at least three cells, so a cellHeight of 0.2 asks for 0.6 or
// more, and agentMaxClimb may not exceed agentHeight.
Status NavMeshBuilder::ValidateSettings(const NavBuildSettings& s) {
    struct Rule {
        const char* name;
        float value, min, max;
    };
    const Rule rules[] = {
        {"cellSize", s.cellSize, 0.01f, 1.0f},
        {"cellHeight", s.cellHeight, 0.01f, 1.0f},
        {"agentRadius", s.agentRadius, 0.0f, 10.0f},
        {"agentHeight", s.agentHeight, 3 * s.cellHeight, 20.0f},
        {"agentMaxClimb", s.agentMaxClimb, 0.0f, s.agentHeight},
        {"agentMaxSlope", s.agentMaxSlope, 0.0f, 89.0f},
        {"minRegionArea", s.minRegionArea, 0.0f, 1e6f},
        {"mergeRegionArea", s.mergeRegionArea, 0.0f, 1e6f},
        {"maxEdgeLength", s.maxEdgeLength, 0.0f, 1e6f},
        {"maxSimplificationError", s.maxSimplificationError, 0.1f, 3.0f},
        {"detailSampleDistance", s.detailSampleDistance, 0.0f, 1e3f},
        {"detailSampleMaxError", s.detailSampleMaxError, 0.0f, 1e3f},
    };
    // Negated so that NaN, which fails every comparison, is refused as well.
    for (const Rule& r : rules)
        if (!(r.value >= r.min && r.value <= r.max))
            return Status::Fail(std::string(r.name) + " is " + std::to_string(r.value) + ", expected " +
                                std::to_string(r.min) + " to " + std::to_string(r.max));
    return Status::Ok();
}

// Lays out everything that shapes the mesh as raw bytes. Each list is preceded by its length, so
// values cannot slide from one list into the next and still give the same key. Order counts: the
// same triangles listed differently make another key.
std::string NavMeshBuilder::ContentKey(const NavMeshBuildInput& in) {
    std::string key;
    // A size hint: 12 bytes a vertex, 4 an index and 40 an obstacle, which is ten floats.
    key.reserve(64 + in.vertices.size() * 12 + in.indices.size() * 4 + in.obstacles.size() * 40);
    const NavBuildSettings& s = in.settings;
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.minRegionArea, s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError,
                    s.detailSampleDistance, s.detailSampleMaxError})
        AppendFloat(key, f);
    AppendCount(key, in.vertices.size());
    for (const glm::vec3& v : in.vertices) AppendVec(key, v);
    AppendCount(key, in.indices.size());
    for (uint32_t i : in.indices) {
        char bytes[sizeof(i)];
        std::memcpy(bytes, &i, sizeof(i));
        key.append(bytes, sizeof(i));
    }
    AppendCount(key, in.obstacles.size());
    for (const NavBox& b : in.obstacles) {
        AppendVec(key, b.center);
        AppendVec(key, b.halfExtents);
        for (int i = 0; i < 4; ++i) AppendFloat(key, b.rotation[i]);
    }
    AppendCount(key, in.seeds.size());
    for (const glm::vec3& v : in.seeds) AppendVec(key, v);
    return key;
}

uint64_t NavMeshBuilder::HashKey(const std::string& key) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Read as unsigned, so that bytes above 127 are not sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The constructor is private, open to this class as a friend, so make_shared cannot be used. With
// no Detour mesh set, IsEmpty() is true.
std::shared_ptr<const NavMesh> NavMeshBuilder::MakeEmpty(const NavBuildSettings& settings) {
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = settings;
    return mesh;
}

NavBuildResult NavMeshBuilder::Build(const NavMeshBuildInput& input) {
    const NavBuildSettings& s = input.settings;
    if (Status valid = ValidateSettings(s); !valid.ok)
        return Fail(NavBuildStatus::InvalidSettings, "navigation settings: " + valid.message, s);
    if (input.indices.size() % 3 != 0)
        return Fail(
            NavBuildStatus::InvalidInput,
            "triangle index count " + std::to_string(input.indices.size()) + " is not a multiple of 3", s);
    for (size_t i = 0; i < input.vertices.size(); ++i)
        if (!Finite(input.vertices[i]))
            return Fail(NavBuildStatus::InvalidInput, "vertex " + std::to_string(i) + " is not finite", s);
    // Recast uses the indices unchecked, so one out of range would read past the vertices.
    for (size_t i = 0; i < input.indices.size(); ++i)
        if (input.indices[i] >= input.vertices.size())
            return Fail(NavBuildStatus::InvalidInput,
                        "triangle index " + std::to_string(i) + " is out of range (" +
                            std::to_string(input.indices[i]) + " of " +
                            std::to_string(input.vertices.size()) + ")",
                        s);
    for (size_t i = 0; i < input.obstacles.size(); ++i) {
        const NavBox& b = input.obstacles[i];
        // The dot product sums all four squares, so one NaN or infinite component is enough to
        // make it non-finite. Zero half extents are allowed.
        glm::vec4 q(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w);
        if (!Finite(b.center) || !Finite(b.halfExtents) || !std::isfinite(glm::dot(q, q)) ||
            glm::min(b.halfExtents.x, glm::min(b.halfExtents.y, b.halfExtents.z)) < 0)
            return Fail(NavBuildStatus::InvalidInput,
                        "obstacle " + std::to_string(i) + " is malformed (centre " + Describe(b.center) +
                            ", half extents " + Describe(b.halfExtents) + ")",
                        s);
    }
    for (size_t i = 0; i < input.seeds.size(); ++i)
        if (!Finite(input.seeds[i]))
            return Fail(NavBuildStatus::InvalidInput, "seed " + std::to_string(i) + " is not finite", s);
    // Past this point there is at least one index, and all are in range, so there is also a vertex
    // whose address can be taken below.
    if (input.indices.empty()) return Fail(NavBuildStatus::Empty, "no walkable geometry", s);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never promises an agent more
    // room or reach than it has. With cells of 0.25 both ways, height 1.8 becomes 8 cells, climb
    // 0.4 becomes 1 and radius 0.3 becomes 2.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Square metres into cells: 2 square metres at a cellSize of 0.25 is 32 cells.
    cfg.minRegionArea = int(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = int(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // The setting is counted in cells: 6 at a cellSize of 0.25 samples every 1.5 m. Recast takes
    // either 0, meaning no extra samples, or at least 0.9 cells, so smaller values become 0.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    const auto nv = int(input.vertices.size());
    const auto nt = int(input.indices.size() / 3);
    const float* verts = &input.vertices[0].x;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // A cell of margin round the geometry (a lone wall has no depth) and headroom above the highest
    // floor, so its spans have clearance.
    for (int i : {0, 2}) {
        cfg.bmin[i] -= cfg.cs;
        cfg.bmax[i] += cfg.cs;
    }
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied in 64 bits, since 60000 by 60000 cells would already overflow an int.
    if (int64_t(cfg.width) * cfg.height > kMaxGridCells || cfg.width <= 0 || cfg.height <= 0)
        return Fail(NavBuildStatus::InvalidInput,
                    "the level is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                        " cells, more than one mesh holds; raise cellSize",
                    s);

    BuildContext ctx;
    // Captures the context by reference, so the message has whatever errors were logged up to the
    // failing step.
    auto failed = [&](const char* step) {
        return Fail(NavBuildStatus::Failed,
                    std::string(step) + " failed" + (ctx.errors.empty() ? "" : ": " + ctx.errors), s);
    };

    RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failed("heightfield");
    std::vector<int> tris(input.indices.begin(), input.indices.end());
    // Marking only switches on triangles that are shallow enough. Steep ones keep the null area
    // and still go into the heightfield, as solid ground nobody can walk on.
    std::vector<unsigned char> areas(size_t(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return failed("rasterising");
    // Makes low steps and kerbs within the climb height walkable from the floor beside them. It
    // runs before the next two filters, which strike out ledges and places with too little
    // headroom; run after them, it could bring back spans they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return failed("compact heightfield");

    // Carve before eroding, so the erosion pads each obstacle by the agent radius.
    for (const NavBox& box : input.obstacles) {
        float hull[8 * 3];
        float ymin, ymax;
        int n = BoxFootprint(box, hull, ymin, ymax);
        if (n < 3) continue;  // a box with no footprint carves nothing
        // The range reaches one agent height below the box, to take out floor without room to
        // stand under it. For an agent of 1.8 and a floor at 0, a box whose underside is at 1.5
        // carves from -0.3 and removes the floor; one at 2.5 carves from 0.7 and leaves it.
        rcMarkConvexPolyArea(&ctx, hull, n, ymin - s.agentHeight, ymax, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return failed("eroding");
    // The regions are grown from this field, so it has to come after the carving and eroding and
    // before rcBuildRegions.
    if (!rcBuildDistanceField(&ctx, *chf)) return failed("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return failed("regions");

    RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return failed("contours");
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return failed("polygon mesh");
    if (pmesh->npolys == 0)
        return Fail(NavBuildStatus::Empty, "no walkable surface is left (too steep, too low or all carved)",
                    s);
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return failed("detail mesh");

    for (int i = 0; i < pmesh->npolys; ++i) {
        // The query filter admits polygons by this flag, so without it nothing would be found. A
        // single area type makes all of them cost the same to cross.
        pmesh->flags[i] = NavMesh::kPolyFlagWalk;
        pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in metres, not in the cells used by cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up the box searches behind every snap.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Fail(NavBuildStatus::Failed, "Detour refused the polygon mesh (too many vertices?)", s);

    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = s;
    mesh->navMesh_ = dtAllocNavMesh();
    if (!mesh->navMesh_ || dtStatusFailed(mesh->navMesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // init did not take ownership
        return Fail(NavBuildStatus::Failed, "Detour could not load the mesh", s);
    }
    mesh->query_ = dtAllocNavMeshQuery();
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->navMesh_, kQueryNodes)))
        return Fail(NavBuildStatus::Failed, "Detour could not make a mesh query", s);

    mesh->polyCount_ = pmesh->npolys;
    // A provisional count: IsEmpty() is true while it is 0, and FindNearestPoly would then find
    // nothing for the seeds below. The bounds are set before the seeds for the same reason, as the
    // search box is clamped to them.
    mesh->walkablePolyCount_ = pmesh->npolys;
    mesh->boundsMin_ = {pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]};
    mesh->boundsMax_ = {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]};
    // Seeds snap like agents do, so a seed keeps the part its agent will stand on.
    std::vector<dtPolyRef> seedPolys;
    for (const glm::vec3& seed : input.seeds) {
        glm::vec3 nearest;
        seedPolys.push_back(mesh->FindNearestPoly(seed, mesh->DefaultSnapExtents(), nearest));
    }
    // Must follow the seed lookup, and replaces the provisional count with the number of polygons
    // kept.
    mesh->walkablePolyCount_ = DropIslands(*mesh->navMesh_, seedPolys);
    mesh->contentHash_ = HashKey(ContentKey(input));

    NavBuildResult result;
    result.status = NavBuildStatus::Ok;
    result.mesh = std::move(mesh);
    return result;
}

}  // namespace engine
