// NavMeshCache: built meshes by content, process-wide, so reloading a scene (or loading it in a new
// world) reuses the mesh instead of building it again. The key is the exact bytes of the build input
// (settings, triangles, obstacles, seeds); its hash finds the entry and the bytes confirm it. Only
// successful builds are kept; the least recently used mesh goes when the cache is full. Main thread
// only, like the rest of the engine.
#pragma once

#include <cstddef>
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
    void Clear();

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
};

}  // namespace engine
