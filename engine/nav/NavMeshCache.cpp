/*
 * Looks a build input up in three stages: the meshes in memory, then the disk folder if one is
 * set, then a real build. A mesh from either later stage joins the in-memory list, and a fresh
 * build is also written to disk. The use clock stamps an entry when it is added and at each memory
 * hit, which gives eviction its order.
 */
#include "engine/nav/NavMeshCache.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshFile.h"

namespace engine {

NavMeshCache& NavMeshCache::Instance() {
    static NavMeshCache cache;
    return cache;
}

NavBuildResult NavMeshCache::GetOrBuild(const NavMeshBuildInput& input) {
    std::string key = NavMeshBuilder::ContentKey(input);
    uint64_t hash = NavMeshBuilder::HashKey(key);
    for (Entry& e : entries_)
        if (e.hash == hash && e.key == key) {
            ++hits_;
            e.lastUse = ++useClock_;
            NavBuildResult r;
            r.status = NavBuildStatus::Ok;
            r.mesh = e.mesh;
            r.fromCache = true;
            return r;
        }
    // Counts lookups that memory could not answer, so a mesh then read from disk raises both this
    // and diskHits_.
    ++misses_;
    NavBuildResult r;
    std::filesystem::path file;
    if (!diskFolder_.empty()) {
        file = NavMeshFile::PathFor(diskFolder_, hash);
        Result<std::shared_ptr<const NavMesh>> read = NavMeshFile::Read(file, key, input.settings);
        if (read.ok) {
            ++diskHits_;
            r.status = NavBuildStatus::Ok;
            r.mesh = std::move(read.value);
            r.fromCache = true;
        } else if (std::filesystem::exists(file)) {
            // Stale or damaged: built again below and the file replaced.
            Log::Info("Navigation: cached mesh " + read.message + "; building it again");
        }
    }
    // The default status is Empty, so this holds unless the disk read succeeded.
    if (!r.ok()) {
        r = NavMeshBuilder::Build(input);
        // A failed build is returned before it can be stored, so asking again for the same content
        // builds again.
        if (!r.ok()) return r;
        if (!file.empty())
            if (Status written = NavMeshFile::Write(file, key, *r.mesh); !written.ok)
                Log::WarnOnce("NavMeshCache.write",
                              "Navigation: cannot keep the built mesh on disk: " + written.message);
    }
    // Making room before the push keeps the list at kCapacity or below. With lastUse values 3, 7
    // and 5, the entry with 3 goes; other holders of its shared_ptr keep that mesh alive.
    if (entries_.size() >= kCapacity) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries_.erase(oldest);
    }
    // The key is moved from here, so this must stay after the disk write that needs it.
    entries_.push_back({hash, std::move(key), r.mesh, ++useClock_});
    return r;
}

void NavMeshCache::Clear() {
    entries_.clear();
    hits_ = 0;
    misses_ = 0;
    diskHits_ = 0;
}

// Without a usable variable the result is an empty path, which SetDiskFolder takes as no disk
// cache.
std::filesystem::path NavMeshCache::DefaultDiskFolder() {
    // XDG: a relative or empty XDG_CACHE_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "prank-game" / "navmesh";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".cache" / "prank-game" / "navmesh";
    return {};
}

}  // namespace engine
