#include "engine/nav/NavMeshCache.h"

#include <algorithm>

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
    ++misses_;
    NavBuildResult r = NavMeshBuilder::Build(input);
    if (!r.ok()) return r;
    if (entries_.size() >= kCapacity) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        entries_.erase(oldest);
    }
    entries_.push_back({hash, std::move(key), r.mesh, ++useClock_});
    return r;
}

void NavMeshCache::Clear() {
    entries_.clear();
    hits_ = 0;
    misses_ = 0;
}

}  // namespace engine
