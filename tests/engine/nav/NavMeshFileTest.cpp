// Navigation meshes kept on disk between processes: a file is used only when it was made from exactly
// the content being loaded and is whole; a stale or damaged file is rebuilt and replaced, never used.
#include "engine/nav/NavMeshFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace engine {
namespace {

// Binary mode keeps every byte as stored. A file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after. Truncating matters for shorter content, which would otherwise keep the tail of
// the old file.
void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The mesh read back walks like the one built: same polygons, same detour round the table.
TEST(NavMeshFile, AMeshReadBackWalksLikeTheBuiltOne) {
    test::TempDir dir;
    const NavMeshBuildInput input = navtest::FloorWithBox();
    const NavBuildResult built = NavMeshBuilder::Build(input);
    ASSERT_TRUE(built.ok()) << built.message;
    const std::string key = NavMeshBuilder::ContentKey(input);
    // The hash of the key names the file, while the key itself goes to both Write and Read, so the
    // content is checked and not just the name.
    const auto file = NavMeshFile::PathFor(dir.Path(), NavMeshBuilder::HashKey(key));
    ASSERT_TRUE(NavMeshFile::Write(file, key, *built.mesh).ok);
    Result<std::shared_ptr<const NavMesh>> read = NavMeshFile::Read(file, key, input.settings);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.value->walkablePolyCount(), built.mesh->walkablePolyCount());
    EXPECT_EQ(read.value->polyCount(), built.mesh->polyCount());
    EXPECT_EQ(read.value->contentHash(), built.mesh->contentHash());
    NavMeshPath a, b;
    ASSERT_TRUE(built.mesh->CalculatePath({-3, 0, 0}, {3, 0, 0}, a));
    ASSERT_TRUE(read.value->CalculatePath({-3, 0, 0}, {3, 0, 0}, b));
    // The sizes must match before the loop indexes both lists. The corners are then compared
    // without a tolerance, since storing the mesh must not change it.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);
}

TEST(NavMeshFile, StaleOrDamagedFilesAreRefused) {
    test::TempDir dir;
    const NavMeshBuildInput input = navtest::FloorWithBox();
    const NavBuildResult built = NavMeshBuilder::Build(input);
    ASSERT_TRUE(built.ok());
    const std::string key = NavMeshBuilder::ContentKey(input);
    const auto file = dir / "mesh.navmesh";
    ASSERT_TRUE(NavMeshFile::Write(file, key, *built.mesh).ok);
    const std::string good = ReadAll(file);
    NavMeshBuildInput moved = navtest::FloorWithBox();
    // Moving the box by half a metre is enough to give another content key.
    moved.obstacles[0].center.x += 0.5f;
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::string key;
        const char* says;
    };
    // The first case leaves the bytes alone and changes just the key. The others keep the key and
    // change the bytes. The expected words also fix the order of the checks: a wrong first byte is
    // reported as a foreign file, although it would upset the checksum too.
    const Case cases[] = {
        {"other content", [](std::string b) { return b; }, NavMeshBuilder::ContentKey(moved),
         "other content"},
        {"a flipped byte",
         [](std::string b) {
             // Flips a single bit in the middle of the file.
             b[b.size() / 2] ^= 0x40;
             return b;
         },
         key, "checksum"},
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 100); }, key, "checksum"},
        {"empty", [](std::string) { return std::string(); }, key, "not a navigation mesh"},
        {"not ours",
         [](std::string b) {
             b[0] = 'X';
             return b;
         },
         key, "not a navigation mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the good bytes again, so that damage does not add up from one case
        // to the next.
        WriteAll(file, c.damage(good));
        Result<std::shared_ptr<const NavMesh>> read = NavMeshFile::Read(file, c.key, input.settings);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.message.find(c.says), std::string::npos) << read.message;
    }
    // A missing file is an ordinary failed result as well.
    EXPECT_FALSE(NavMeshFile::Read(dir / "absent.navmesh", key, input.settings).ok);
}

// Through the cache, as a new process sees it: the first build writes the file, a later process
// (the memory cache cleared) reads it instead of building, and a damaged file is built again and
// replaced by a good one.
TEST(NavMeshFile, TheCacheUsesGoodFilesAndReplacesBadOnes) {
    LogCapture log;
    test::TempDir dir;
    NavMeshCache& cache = NavMeshCache::Instance();
    // The cache is shared by the whole process. Without this, a mesh left by another test could
    // answer the first request and no file would be written.
    cache.Clear();
    cache.SetDiskFolder(dir.Path());
    const NavMeshBuildInput input = navtest::FloorWithBox();
    const auto file =
        NavMeshFile::PathFor(dir.Path(), NavMeshBuilder::HashKey(NavMeshBuilder::ContentKey(input)));

    NavBuildResult first = cache.GetOrBuild(input);
    ASSERT_TRUE(first.ok());
    EXPECT_FALSE(first.fromCache);
    ASSERT_TRUE(std::filesystem::exists(file));

    // Clearing empties the memory but leaves the folder, which stands in for a new process here.
    cache.Clear();
    NavBuildResult second = cache.GetOrBuild(input);
    ASSERT_TRUE(second.ok());
    EXPECT_TRUE(second.fromCache);
    // `fromCache` is true for hits in memory and on disk alike, so this count is what proves that
    // the file was read.
    EXPECT_EQ(cache.diskHits(), 1);
    EXPECT_EQ(second.mesh->walkablePolyCount(), first.mesh->walkablePolyCount());

    std::string bytes = ReadAll(file);
    bytes[bytes.size() / 3] ^= 0x01;
    WriteAll(file, bytes);
    cache.Clear();
    NavBuildResult third = cache.GetOrBuild(input);
    ASSERT_TRUE(third.ok());
    EXPECT_FALSE(third.fromCache);
    // Clear also resets the counters, so the hit from the second request no longer shows.
    EXPECT_EQ(cache.diskHits(), 0);
    EXPECT_TRUE(log.Contains("damaged (checksum); building it again"));
    // Reads the file directly, past the cache, to show that the rebuilt mesh was written over the
    // damaged one.
    EXPECT_TRUE(NavMeshFile::Read(file, NavMeshBuilder::ContentKey(input), input.settings).ok);

    // The folder is about to go with the temporary directory, so the shared cache must let go of
    // it before other tests run.
    cache.SetDiskFolder({});
    cache.Clear();
}

}  // namespace
}  // namespace engine
