// GlPoses: the pose files PoseRig names, loaded on first use and kept by path. A file holds, for each
// animator state, keyframed tracks of the parts it moves:
//     {"states": {"Walk": {"LegFL": [[0, 30, 0, 0], [0.5, -30, 0, 0], [1, 30, 0, 0]],
//                          "Body": [[0, 0, 0, 0, 0, 0.02, 0], [0.5, 0, 0, 0, 0, 0, 0], ...]}},
//      "fallback": "Idle"}
// A key is [normalised time 0..1, x, y, z turn in degrees, optionally x, y, z offset in metres]; keys
// are eased between. A state the file lacks uses "fallback" (none: the parts stand as placed). A file
// that cannot be read is logged once and poses nothing.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"

namespace engine::gl {

struct PoseKey {
    float time = 0;          // normalised state time, 0..1
    glm::vec3 turn{0.0f};    // [Units: degrees]
    glm::vec3 offset{0.0f};  // [Units: m]
};

struct PoseTrack {
    std::string part;           // the object name it moves
    std::vector<PoseKey> keys;  // by time

    // The part's extra local matrix at normalised time `phase` (0..1).
    glm::mat4 At(float phase) const;
};

struct PoseClip {
    std::vector<PoseTrack> tracks;
    const PoseTrack* Find(std::string_view part) const;
};

struct PoseSet {
    std::map<std::string, PoseClip, std::less<>> states;
    std::string fallback;  // the state used for one the file lacks; empty: none
    // The pose of `state`, else the fallback's; null when neither is there.
    const PoseClip* Find(std::string_view state) const;
};

// Parses a pose file's text; fails, saying what is wrong, when it is malformed.
Result<PoseSet> ParsePoses(std::string_view text);

class GlPoses {
public:
    explicit GlPoses(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
    // The poses of `path`; null when it cannot be loaded.
    const PoseSet* Get(std::string_view path);

private:
    std::filesystem::path contentDir_;
    std::map<std::string, PoseSet, std::less<>> files_;
    std::map<std::string, bool, std::less<>> failed_;
};

}  // namespace engine::gl
