/*
 * Loads JSON scenes from temporary files into a World and checks what navigation makes of them: a
 * mesh built around an obstacle, an agent that walks on it, and a cache that hands the same mesh
 * to later loads of equal content. The fixture writes the text to disk, World::LoadSceneFile reads
 * it, and NavSystem::Of gives the mesh to inspect. The cache is a single instance shared by
 * worlds, so the test that counts hits and misses clears it before loading.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// A scene file in a fresh temp folder, removed afterwards.
class NavSceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNavComponents();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and dir
        // can be taken from it only after the call succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "nav-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path Write(const char* name, const char* text) {
        std::filesystem::path file = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the caller loads the path.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir;
};

constexpr const char* kKitchen = R"({
  "objects": [
    {"name": "Floor", "components": [{"type": "NavMeshSurface", "fields": {"size": [10, 0, 10]}}]},
    {"name": "Table", "position": [0, 0.5, 0],
     "components": [{"type": "NavMeshObstacle", "fields": {"size": [2, 1, 2]}}]},
    {"name": "Chef", "position": [-3, 0, 0],
     "components": [{"type": "NavMeshAgent", "fields": {"speed": 2.5, "stoppingDistance": 0.5}}]}
  ]
})";

TEST_F(NavSceneFile, MeshBuildsWhenTheSceneLoadsAndReloadReusesIt) {
    LogCapture log;
    NavMeshCache::Instance().Clear();
    World world;
    NavSystem& nav = NavSystem::Of(world);
    std::filesystem::path file = Write("Kitchen.json", kKitchen);
    ASSERT_TRUE(world.LoadSceneFile(file, "Kitchen").ok) << world.lastLoadStatus().message;
    EXPECT_TRUE(log.Contains("Navigation: scene \"Kitchen\""));
    EXPECT_EQ(NavMeshCache::Instance().misses(), 1);
    // The address is kept because the later checks ask for the very same mesh, not an equal one.
    const NavMesh* first = &nav.navMesh();
    EXPECT_FALSE(first->IsEmpty());

    auto* chef = world.Find("Chef")->GetComponent<NavMeshAgent>();
    ASSERT_NE(chef, nullptr);
    EXPECT_FLOAT_EQ(chef->speed, 2.5f);
    EXPECT_TRUE(chef->isOnNavMesh());
    ASSERT_TRUE(chef->SetDestination({3, 0, 0}));
    // The straight way is 6 m, with the table in the middle to walk round; at speed 2.5 that is a
    // little over 2.4 s of travel.
    world.StepFrames(8 * 60);
    // The agent may stop 0.5 short of its goal, its stoppingDistance; the other 0.05 is tolerance.
    EXPECT_LE(glm::distance(chef->transform().position(), glm::vec3(3, 0.05f, 0)), 0.55f);

    ASSERT_TRUE(world.LoadSceneFile(file, "Kitchen").ok);
    EXPECT_TRUE(log.Contains("(cached)"));
    EXPECT_EQ(NavMeshCache::Instance().hits(), 1);
    EXPECT_EQ(&nav.navMesh(), first);
    // Looked up again because the reload sets the scene up afresh: this agent stands at the file's
    // x = -3, not where the first one walked to.
    auto* chefAgain = world.Find("Chef")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(chefAgain->isOnNavMesh());
    EXPECT_NEAR(chefAgain->transform().position().x, -3, 0.01f);

    // A second world loading the same content shares the mesh too.
    World other;
    ASSERT_TRUE(other.LoadSceneFile(file, "Kitchen").ok);
    EXPECT_EQ(&NavSystem::Of(other).navMesh(), first);
    NavMeshCache::Instance().Clear();
}

TEST_F(NavSceneFile, BadSurfaceSizeIsReportedWithTheObjectPath) {
    LogCapture log;
    World world;
    NavSystem::Of(world);
    std::filesystem::path file = Write("Bad.json", R"({
      "objects": [
        {"name": "Room", "children": [
          {"name": "Floor", "components": [{"type": "NavMeshSurface", "fields": {"size": [10, -1, 10]}}]}
        ]},
        {"name": "Granny", "components": [{"type": "NavMeshAgent"}]}
      ]
    })");
    // A bad size does not fail the load; it shows up only in the log and as an empty mesh.
    ASSERT_TRUE(world.LoadSceneFile(file, "Bad").ok);
    EXPECT_TRUE(log.Contains("NavMeshSurface on \"Room/Floor\": size must be finite and >= 0"));
    EXPECT_TRUE(log.Contains("no walkable geometry"));
    EXPECT_TRUE(NavSystem::Of(world).navMesh().IsEmpty());
    // Granny is an agent with no mesh to stand on, and stepping must cope with that.
    world.StepFrames(5);
}

}  // namespace
}  // namespace engine
