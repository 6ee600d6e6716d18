/*
 * Checks mesh building and the queries on a finished mesh without any world or agents. Each test
 * describes its geometry as a build input, turns it into a mesh and asks for nearest points, paths
 * or straight lines whose answers can be worked out by hand. The usual level is a 10 m floor with
 * a box of half width 1 at the origin, and the agent's radius is read from the mesh settings where
 * a result depends on it. The last tests go through the process-wide cache, so they clear it
 * before and after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace engine {
namespace {

using navtest::AddFloor;
using navtest::FloorWithBox;
using navtest::FloorWithRaisedBox;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Goes straight to the builder and not through the cache, so two calls with the same input really
// build two meshes.
std::shared_ptr<const NavMesh> BuildOk(const NavMeshBuildInput& in) {
    NavBuildResult r = NavMeshBuilder::Build(in);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_NE(r.mesh, nullptr);
    return r.mesh;
}

// Inside the box carved at the origin, with the agent radius round it.
bool InsideCarvedBox(const glm::vec3& p, float radius) {
    return std::abs(p.x) < 1 + radius - 0.15f && std::abs(p.z) < 1 + radius - 0.15f;
}

TEST(NavMeshBuild, FloorWithBoxGivesWalkableMeshAroundTheBox) {
    auto mesh = BuildOk(FloorWithBox());
    ASSERT_FALSE(mesh->IsEmpty());
    EXPECT_GT(mesh->walkablePolyCount(), 0);
    // The floor is a single connected piece and the obstacle adds no surface of its own, so no
    // island is left to drop.
    EXPECT_EQ(mesh->droppedPolyCount(), 0);
    EXPECT_NEAR(mesh->boundsMin().x, -5, 0.2f);
    EXPECT_NEAR(mesh->boundsMax().z, 5, 0.2f);
}

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    bool found;
};

TEST(NavMeshSample, FindsNearestPointWithinRadiusOnly) {
    auto mesh = BuildOk(FloorWithBox());
    const float r = mesh->settings().agentRadius;
    // The radius is measured in three dimensions: 0.3 m above the floor is within 0.5 m, 0.8 m is
    // not. From the box centre the search has to reach past the half width plus the agent's
    // radius. Zero, negative and NaN radii find nothing, even on open floor, while huge and
    // infinite ones are accepted.
    const SampleCase cases[] = {
        {"open floor", {-3, 0, -3}, 0.5f, true},
        {"above the floor", {-3, 0.3f, -3}, 0.5f, true},
        {"too far above the floor", {-3, 0.8f, -3}, 0.5f, false},
        {"box centre, small radius", {0, 0, 0}, 0.5f, false},
        {"box centre, radius past the carve", {0, 0, 0}, 2.0f, true},
        {"box top", {0, 1.0f, 0}, 0.5f, false},
        {"outside the floor", {20, 0, 20}, 1.0f, false},
        {"just outside the floor edge", {5.2f, 0, 0}, 1.0f, true},
        {"huge radius", {50, 10, 50}, 1e9f, true},
        {"infinite radius", {50, 10, 50}, kInf, true},
        {"zero radius", {-3, 0, -3}, 0.0f, false},
        {"negative radius", {-3, 0, -3}, -1.0f, false},
        {"NaN radius", {-3, 0, -3}, kNaN, false},
        {"NaN point", {kNaN, 0, 0}, 1.0f, false},
        {"infinite point", {kInf, 0, 0}, 1.0f, false},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        hit.hit = !c.found;  // stale values must be overwritten
        EXPECT_EQ(mesh->SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            // The search radius is taken as at most 1e5 m, so both 1e9 and infinity are held to
            // that limit here.
            EXPECT_LE(hit.distance, std::min(c.maxDistance, 1e5f) + 1e-4f);
            // The reported distance must belong to the reported position.
            EXPECT_NEAR(glm::distance(hit.position, c.point), hit.distance, 1e-3f);
            EXPECT_NEAR(hit.position.y, 0, 0.1f);
            EXPECT_FALSE(InsideCarvedBox(hit.position, r));
            EXPECT_GT(hit.normal.y, 0.99f);
        } else {
            // A miss fills the result with infinities, so a caller that forgets to look at the
            // return value does not get a believable point.
            EXPECT_TRUE(std::isinf(hit.position.x) && std::isinf(hit.position.y) &&
                        std::isinf(hit.position.z));
            EXPECT_TRUE(std::isinf(hit.distance));
        }
    }
}

TEST(NavMeshSample, CarveReachesAgentRadiusPastTheBox) {
    auto mesh = BuildOk(FloorWithBox());
    NavMeshHit hit;
    ASSERT_TRUE(mesh->SamplePosition({0, 0, 0}, 3.0f, hit));
    // The nearest navigable point from the box centre lies on the padded outline.
    EXPECT_NEAR(hit.distance, 1.0f + mesh->settings().agentRadius, 0.15f);
}

TEST(NavMeshSample, RotatedObstacleCarvesItsOwnFootprint) {
    NavMeshBuildInput straight = FloorWithBox();
    NavMeshBuildInput turned = FloorWithBox();
    // A square with half width 1 turned by 45 degrees has its corners on the axes, about 1.41 m
    // out, and its sides 1 m out along the diagonals. That swaps which of the two probe points is
    // covered: (0, 1.6) lies off the corner, and (1.1, 1.1), about 1.56 m from the centre, lies
    // off a side.
    turned.obstacles[0].rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    auto a = BuildOk(straight);
    auto b = BuildOk(turned);
    NavMeshHit hit;
    // On the axis, past the straight box's carve but inside the turned box's corner.
    EXPECT_TRUE(a->SamplePosition({0, 0, 1.6f}, 0.05f, hit));
    EXPECT_FALSE(b->SamplePosition({0, 0, 1.6f}, 0.05f, hit));
    // Off the diagonal corner of the straight box, clear of the turned one.
    EXPECT_FALSE(a->SamplePosition({1.1f, 0, 1.1f}, 0.05f, hit));
    EXPECT_TRUE(b->SamplePosition({1.1f, 0, 1.1f}, 0.05f, hit));
}

TEST(NavMeshPathTest, GoesRoundTheBox) {
    auto mesh = BuildOk(FloorWithBox());
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-3, 0, 0}, {3, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, end and at least one bend; two corners would be the straight line through the box.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -3, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 3, 0.05f);
    EXPECT_GT(path.Length(), 6.2f);
    // No leg of the path crosses the carved box.
    for (size_t i = 1; i < path.corners.size(); ++i)
        for (int s = 0; s <= 20; ++s) {
            glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], float(s) / 20);
            EXPECT_FALSE(InsideCarvedBox(p, mesh->settings().agentRadius)) << p.x << ", " << p.z;
        }
}

TEST(NavMeshPathTest, BadEndsGiveInvalidPath) {
    auto mesh = BuildOk(FloorWithBox());
    // In order: off the floor, inside the carved box, not a number, and 5 m above open floor.
    const glm::vec3 targets[] = {{20, 0, 20}, {0, 0, 0}, {kNaN, 0, 0}, {-3, 5, 0}};
    for (const glm::vec3& to : targets) {
        SCOPED_TRACE(::testing::Message() << to.x << ", " << to.y << ", " << to.z);
        NavMeshPath path;
        // A leftover corner from an earlier use, so that the test sees whether a failed query
        // clears the list.
        path.corners.push_back({1, 2, 3});
        EXPECT_FALSE(mesh->CalculatePath({-3, 0, 0}, to, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST(NavMeshPathTest, SeparateFloorsGivePartialPath) {
    NavMeshBuildInput in;
    AddFloor(in, 3, {-5, 0, 0});
    AddFloor(in, 3, {5, 0, 0});
    // One seed on each floor keeps both on the mesh. Otherwise one could be dropped, and the
    // target would be invalid instead of out of reach.
    in.seeds = {{-5, 0, 0}, {5, 0, 0}};
    auto mesh = BuildOk(in);
    NavMeshPath path;
    ASSERT_TRUE(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    // The first floor is centred at x = -5 with a half width of 3, so it ends at x = -2.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // It ends at the edge of the first floor nearest the target.
    EXPECT_NEAR(path.corners.back().x, -2 - mesh->settings().agentRadius, 0.2f);
}

TEST(NavMeshRaycastTest, StopsAtTheCarvedBox) {
    auto mesh = BuildOk(FloorWithBox());
    NavMeshHit hit;
    // True means that the line is blocked. The hit lies on the carved outline facing the start,
    // with the normal pointing back along -x.
    EXPECT_TRUE(mesh->Raycast({-3, 0, 0}, {3, 0, 0}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -1 - mesh->settings().agentRadius, 0.15f);
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_FALSE(mesh->Raycast({-3, 0, -3}, {3, 0, -3}, hit));
    EXPECT_FALSE(hit.hit);
    // A start off the mesh and a NaN end also return false, so false alone does not prove a clear
    // line.
    EXPECT_FALSE(mesh->Raycast({20, 0, 20}, {3, 0, -3}, hit));
    EXPECT_FALSE(mesh->Raycast({-3, 0, -3}, {kNaN, 0, -3}, hit));
}

TEST(NavMeshIslands, RaisedClosedBoxTopIsDroppedWithoutASeedOnIt) {
    auto mesh = BuildOk(FloorWithRaisedBox());
    // Without seeds the builder keeps the large floor and drops the small top, which no path from
    // the floor can reach.
    EXPECT_GT(mesh->droppedPolyCount(), 0);
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({-3, 0, -3}, 0.3f, hit));
    EXPECT_FALSE(mesh->SamplePosition({3, 1, 3}, 0.3f, hit)) << hit.position.y;
    NavMeshPath path;
    EXPECT_FALSE(mesh->CalculatePath({-3, 0, -3}, {3, 1, 3}, path));

    // A seed on the floor keeps the floor only; a seed on the top keeps the top as well.
    NavMeshBuildInput seeded = FloorWithRaisedBox();
    seeded.seeds = {{-3, 0, -3}};
    EXPECT_FALSE(BuildOk(seeded)->SamplePosition({3, 1, 3}, 0.3f, hit));
    // Seeds add up: the second one keeps the top without giving up the floor, so nothing is
    // dropped any more.
    seeded.seeds.push_back({3, 1, 3});
    auto both = BuildOk(seeded);
    EXPECT_TRUE(both->SamplePosition({3, 1, 3}, 0.3f, hit));
    EXPECT_NEAR(hit.position.y, 1, 0.1f);
    EXPECT_EQ(both->droppedPolyCount(), 0);
}

TEST(NavMeshIslands, SeedOnlyOnTheSmallPartKeepsThatPart) {
    NavMeshBuildInput in = FloorWithRaisedBox();
    // The seed decides, not the size: the much larger floor goes because no seed is on it.
    in.seeds = {{3, 1, 3}};
    auto mesh = BuildOk(in);
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({3, 1, 3}, 0.3f, hit));
    EXPECT_FALSE(mesh->SamplePosition({-3, 0, -3}, 0.3f, hit));
}

TEST(NavMeshBuild, NothingWalkableGivesEmptyMeshThatFindsNothing) {
    NavMeshBuildInput wallOnly;
    // A vertical wall, too steep to walk on, so there is geometry but no walkable surface.
    wallOnly.AddQuad({-2, 0, 0}, {2, 0, 0}, {2, 3, 0}, {-2, 3, 0});
    NavMeshBuildInput allCarved;
    AddFloor(allCarved, 2);
    // The obstacle reaches 3 m from the centre and the floor 2 m, so carving leaves nothing of it.
    allCarved.obstacles.push_back({glm::vec3(0, 0.5f, 0), glm::vec3(3, 0.5f, 3)});
    NavMeshBuildInput nothing;
    for (const NavMeshBuildInput* in : {&nothing, &wallOnly, &allCarved}) {
        NavBuildResult r = NavMeshBuilder::Build(*in);
        EXPECT_EQ(r.status, NavBuildStatus::Empty);
        EXPECT_FALSE(r.message.empty());
        // An empty result still carries a mesh object, so callers can query it without a null
        // check and simply find nothing.
        ASSERT_NE(r.mesh, nullptr);
        EXPECT_TRUE(r.mesh->IsEmpty());
        NavMeshHit hit;
        EXPECT_FALSE(r.mesh->SamplePosition({0, 0, 0}, 100, hit));
        NavMeshPath path;
        EXPECT_FALSE(r.mesh->CalculatePath({0, 0, 0}, {1, 0, 0}, path));
        EXPECT_FALSE(r.mesh->Raycast({0, 0, 0}, {1, 0, 0}, hit));
    }
}

TEST(NavMeshBuild, RejectsBadSettingsAndInput) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*mutate)(NavMeshBuildInput&);
        NavBuildStatus status;
        const char* mentions;
    };
    // Each entry spoils one thing in an otherwise good level, and the message must name the
    // setting, or the index of the bad element. The stray index is 0, a valid vertex, so its only
    // fault is that the count no longer divides by 3.
    const Case cases[] = {
        {"negative radius", [](NavMeshBuildInput& in) { in.settings.agentRadius = -1; },
         NavBuildStatus::InvalidSettings, "agentRadius"},
        {"zero cell size", [](NavMeshBuildInput& in) { in.settings.cellSize = 0; },
         NavBuildStatus::InvalidSettings, "cellSize"},
        {"NaN slope", [](NavMeshBuildInput& in) { in.settings.agentMaxSlope = kNaN; },
         NavBuildStatus::InvalidSettings, "agentMaxSlope"},
        {"climb above height", [](NavMeshBuildInput& in) { in.settings.agentMaxClimb = 5; },
         NavBuildStatus::InvalidSettings, "agentMaxClimb"},
        {"index out of range", [](NavMeshBuildInput& in) { in.indices.back() = 99; },
         NavBuildStatus::InvalidInput, "out of range"},
        {"stray index", [](NavMeshBuildInput& in) { in.indices.push_back(0); }, NavBuildStatus::InvalidInput,
         "multiple of 3"},
        {"NaN vertex", [](NavMeshBuildInput& in) { in.vertices[1].y = kNaN; }, NavBuildStatus::InvalidInput,
         "vertex 1"},
        {"negative obstacle", [](NavMeshBuildInput& in) { in.obstacles[0].halfExtents.x = -1; },
         NavBuildStatus::InvalidInput, "obstacle 0"},
        {"NaN seed",
         [](NavMeshBuildInput& in) {
             in.seeds.push_back({0, kNaN, 0});
         },
         NavBuildStatus::InvalidInput, "seed 0"},
        {"huge level",
         [](NavMeshBuildInput& in) {
             // Moves one corner 100 km out. The level then needs far too many cells at the given
             // cell size, which is why the message speaks of `cellSize`.
             in.vertices[0] = {-1e5f, 0, -1e5f};
         },
         NavBuildStatus::InvalidInput, "cellSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh input for each case, so that one change does not carry over into the next.
        NavMeshBuildInput in = FloorWithBox();
        c.mutate(in);
        NavBuildResult r = NavMeshBuilder::Build(in);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
        ASSERT_NE(r.mesh, nullptr);
        EXPECT_TRUE(r.mesh->IsEmpty());
    }
}

TEST(NavMeshBuild, SameInputGivesSameMesh) {
    auto a = BuildOk(FloorWithBox());
    auto b = BuildOk(FloorWithBox());
    EXPECT_EQ(a->contentHash(), b->contentHash());
    EXPECT_EQ(a->polyCount(), b->polyCount());
    NavMeshPath pa, pb;
    ASSERT_TRUE(a->CalculatePath({-3, 0, 0.5f}, {3, 0, -0.5f}, pa));
    ASSERT_TRUE(b->CalculatePath({-3, 0, 0.5f}, {3, 0, -0.5f}, pb));
    // The corners must be equal to the last bit: agents repeat their motion exactly only if the
    // meshes under them do.
    EXPECT_EQ(pa.corners, pb.corners);
}

TEST(NavMeshCacheTest, SameContentIsBuiltOnce) {
    NavMeshCache& cache = NavMeshCache::Instance();
    cache.Clear();
    NavBuildResult first = cache.GetOrBuild(FloorWithBox());
    ASSERT_TRUE(first.ok());
    EXPECT_FALSE(first.fromCache);
    NavBuildResult again = cache.GetOrBuild(FloorWithBox());
    EXPECT_TRUE(again.fromCache);
    // The same object is handed out again, not an equal copy.
    EXPECT_EQ(again.mesh, first.mesh);
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_EQ(cache.misses(), 1);

    NavMeshBuildInput moved = FloorWithBox();
    moved.obstacles[0].center.x += 0.5f;
    NavBuildResult other = cache.GetOrBuild(moved);
    EXPECT_FALSE(other.fromCache);
    EXPECT_NE(other.mesh, first.mesh);

    NavMeshBuildInput settingsChanged = FloorWithBox();
    // Settings are part of what identifies a mesh, so the same geometry with another radius is
    // built anew.
    settingsChanged.settings.agentRadius = 0.4f;
    EXPECT_FALSE(cache.GetOrBuild(settingsChanged).fromCache);

    // Failed builds are not kept: asking again builds again.
    NavMeshBuildInput empty;
    EXPECT_FALSE(cache.GetOrBuild(empty).ok());
    EXPECT_FALSE(cache.GetOrBuild(empty).fromCache);
    // The original, the moved box and the changed radius; the two failed requests left nothing
    // behind.
    EXPECT_EQ(cache.size(), 3u);
    cache.Clear();
}

TEST(NavMeshCacheTest, KeepsOnlyTheMostRecentlyUsed) {
    NavMeshCache& cache = NavMeshCache::Instance();
    cache.Clear();
    // Each number gives a floor of another size, 2 m plus 0.1 m per step in half width, so no two
    // inputs share an entry.
    auto input = [](int i) {
        NavMeshBuildInput in;
        AddFloor(in, 2.0f + 0.1f * float(i));
        return in;
    };
    auto firstMesh = cache.GetOrBuild(input(0)).mesh;
    // Together with input(0) this fills the cache exactly to its capacity, without pushing
    // anything out yet.
    for (int i = 1; i < int(NavMeshCache::kCapacity); ++i) cache.GetOrBuild(input(i));
    // Being asked for again moves input(0) to the front, which leaves input(1) as the one unused
    // for longest.
    EXPECT_TRUE(cache.GetOrBuild(input(0)).fromCache);  // now the most recent
    cache.GetOrBuild(input(100));                       // evicts input(1)
    EXPECT_EQ(cache.size(), NavMeshCache::kCapacity);
    EXPECT_TRUE(cache.GetOrBuild(input(0)).fromCache);
    // This has to come last: the miss builds input(1) again and pushes out another entry.
    EXPECT_FALSE(cache.GetOrBuild(input(1)).fromCache);
    cache.Clear();
}

}  // namespace
}  // namespace engine
