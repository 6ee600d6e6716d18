// NavMeshBuilder: turns walkable triangles and obstacle boxes into a NavMesh with Recast and Detour.
//
// The build, in order: voxelise the triangles (faces steeper than agentMaxSlope are walls), drop
// spans with too little headroom or at ledges, carve every obstacle box (grown downwards by the
// agent height, so anything an agent standing there would touch is carved), erode by the agent
// radius (which pads the carved boxes too), partition into regions, make polygons, then keep only
// the polygons connected to a seed (or the largest connected part). The tops of closed boxes and
// the pockets inside them come out as separate islands and are dropped that way.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

namespace engine {

struct NavBuildResult {
    NavBuildStatus status = NavBuildStatus::Empty;
    std::string message;                  // empty when ok; otherwise what was wrong
    std::shared_ptr<const NavMesh> mesh;  // never null: an empty mesh when the build failed
    bool fromCache = false;
    bool ok() const { return status == NavBuildStatus::Ok; }
};

class NavMeshBuilder {
public:
    // Builds without the cache.
    static NavBuildResult Build(const NavMeshBuildInput& input);
    // An empty mesh: every query answers "not found".
    static std::shared_ptr<const NavMesh> MakeEmpty(const NavBuildSettings& settings = {});
    // Checks the settings against their stated limits.
    static Status ValidateSettings(const NavBuildSettings& settings);
    // The exact bytes a mesh depends on (settings, triangles, obstacles, seeds), and their hash.
    static std::string ContentKey(const NavMeshBuildInput& input);
    static uint64_t HashKey(const std::string& key);
};

}  // namespace engine
