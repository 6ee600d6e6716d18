// NavMeshCache: built meshes by content, process-wide, so reloading a scene (or loading it in a new
// world) reuses the mesh instead of building it again. The key is the exact bytes of the build input
// (settings, triangles, obstacles, seeds); its hash finds the entry and the bytes confirm it. Only
// successful builds are kept; the least recently used mesh goes when the cache is full. Main thread
// only, like the rest of the engine.
//
// With a disk folder set (the apps set one; tests and tools have none unless they ask), a mesh missing
// here is looked for in that folder (NavMeshFile.h: used only when made from exactly this content
// and whole) before it is built, and every build is written there for the next process.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavMeshCache {
public:
    static constexpr size_t kCapacity = 8;  // meshes kept [Limit: >= 1]

    static NavMeshCache& Instance();

    // The cached mesh for this content, or a fresh build (cached when it succeeded).
    NavBuildResult GetOrBuild(const NavMeshBuildInput& input);
    // Forgets the meshes in memory (files on disk stay).
    void Clear();

    // Where built meshes are kept between processes; empty (the default) keeps none.
    void SetDiskFolder(std::filesystem::path folder) { diskFolder_ = std::move(folder); }
    const std::filesystem::path& diskFolder() const { return diskFolder_; }
    // $XDG_CACHE_HOME/prank-game/navmesh, else ~/.cache/prank-game/navmesh (not created here).
    static std::filesystem::path DefaultDiskFolder();
    int diskHits() const { return diskHits_; }

    size_t size() const { return entries_.size(); }
    int hits() const { return hits_; }
    int misses() const { return misses_; }

private:
    struct Entry {
        uint64_t hash;
        std::string key;
        std::shared_ptr<const NavMesh> mesh;
        uint64_t lastUse;
    };
    std::vector<Entry> entries_;
    uint64_t useClock_ = 0;
    int hits_ = 0;
    int misses_ = 0;
    int diskHits_ = 0;
    std::filesystem::path diskFolder_;
};

}  // namespace engine
