// NavMeshFile: a built navigation mesh on disk, so a scene loaded in a new process skips the build.
// A file holds the exact build input it was made from (NavMeshBuilder::ContentKey) and a checksum of
// everything in it; it is used only when both match: a stale file (other content, settings or
// format) or a damaged one is never trusted, and the mesh is built again and the file rewritten.
// Files are written whole under a temporary name and renamed, so a crash leaves the old file or the
// new one, never half of one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Status.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshFile {
public:
    static constexpr uint32_t kFormat = 1;  // bump when the layout or the builder's output changes

    // The file for this content in `folder`: "<hash of the key>.navmesh".
    static std::filesystem::path PathFor(const std::filesystem::path& folder, uint64_t keyHash);
    // The mesh in `file` if it was made from exactly `key` and is whole; otherwise why not (missing,
    // stale, damaged).
    static Result<std::shared_ptr<const NavMesh>> Read(const std::filesystem::path& file,
                                                       const std::string& key,
                                                       const NavBuildSettings& settings);
    static Status Write(const std::filesystem::path& file, const std::string& key, const NavMesh& mesh);
};

}  // namespace engine
