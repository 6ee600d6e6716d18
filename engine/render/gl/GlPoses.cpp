/*
 * Turns pose files into matrices for the parts of an animated object. GlPoses::Get reads a file
 * once and hands its text to ParsePoses, which checks the JSON and builds a PoseSet with its keys
 * sorted by time. A caller then picks a clip by state name, a track by part name, and asks the
 * track for its matrix at a phase. Both loaded sets and failures are kept by path, so a file is
 * read at most once per GlPoses.
 */
#include "engine/render/gl/GlPoses.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine::gl {

// The scan leaves `a` at the last key before `phase` and `b` at the first key at or after it,
// which is why the keys must be sorted. Outside the keyed range both point at the same end key, so
// that pose is held. With turns of 30 at time 0 and -30 at 0.5, phase 0.125 gives t = 0.25, eased
// to 0.156, and a turn of about 20.6 degrees.
glm::mat4 PoseTrack::At(float phase) const {
    if (keys.empty()) return glm::mat4(1);
    const PoseKey* a = &keys.front();
    const PoseKey* b = a;
    for (const PoseKey& k : keys) {
        b = &k;
        if (k.time >= phase) break;
        a = &k;
    }
    // The test avoids dividing by zero when both pointers share a key or two keys share a time;
    // two such keys make the pose jump.
    float t = b->time > a->time ? std::clamp((phase - a->time) / (b->time - a->time), 0.0f, 1.0f) : 0.0f;
    t = t * t * (3 - 2 * t);  // eased, so a swing slows at its ends
    const glm::vec3 turn = glm::mix(a->turn, b->turn, t);
    const glm::vec3 offset = glm::mix(a->offset, b->offset, t);
    // The turn applies first, about the part's own origin, and the offset then moves the turned
    // part along unturned axes.
    return glm::translate(glm::mat4(1), offset) * glm::mat4_cast(glm::quat(glm::radians(turn)));
}

const PoseTrack* PoseClip::Find(std::string_view part) const {
    for (const PoseTrack& t : tracks)
        if (t.part == part) return &t;
    return nullptr;
}

const PoseClip* PoseSet::Find(std::string_view state) const {
    if (auto it = states.find(state); it != states.end()) return &it->second;
    // An empty fallback means none, even if the file has a state with an empty name.
    if (auto it = states.find(fallback); !fallback.empty() && it != states.end()) return &it->second;
    return nullptr;
}

Result<PoseSet> ParsePoses(std::string_view text) {
    PoseSet out;
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return Status::Fail("not a JSON object");
    }
    const auto states = doc.find("states");
    if (states == doc.end() || !states->is_object()) {
        return Status::Fail("needs \"states\", an object");
    }
    for (const auto& [state, parts] : states->items()) {
        if (!parts.is_object()) {
            return Status::Fail("state \"" + state + "\": needs an object of parts");
        }
        PoseClip clip;
        for (const auto& [part, keys] : parts.items()) {
            PoseTrack track{part, {}};
            if (!keys.is_array()) {
                return Status::Fail("state \"" + state + "\" part \"" + part + "\": needs a list of keys");
            }
            for (const auto& key : keys) {
                if (!key.is_array() || (key.size() != 4 && key.size() != 7) ||
                    !std::all_of(key.begin(), key.end(), [](const auto& v) { return v.is_number(); })) {
                    return Status::Fail("state \"" + state + "\" part \"" + part +
                                        "\": a key is [time, x, y, z] or [time, x, y, z, dx, dy, dz]");
                }
                PoseKey k;
                k.time = key[0].get<float>();
                k.turn = {key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
                if (key.size() == 7)
                    k.offset = {key[4].get<float>(), key[5].get<float>(), key[6].get<float>()};
                track.keys.push_back(k);
            }
            // PoseTrack::At depends on this order; the stable sort keeps keys of equal time in
            // file order.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const PoseKey& x, const PoseKey& y) { return x.time < y.time; });
            clip.tracks.push_back(std::move(track));
        }
        out.states.emplace(state, std::move(clip));
    }
    if (const auto fb = doc.find("fallback"); fb != doc.end() && fb->is_string()) {
        out.fallback = fb->get<std::string>();
        // Checked after every state is in, so the fallback may name any of them.
        if (out.states.find(out.fallback) == out.states.end())
            return Status::Fail("fallback \"" + out.fallback + "\" is no state of the file");
    }
    return out;
}

// The returned pointer stays good while this object lives, because map nodes do not move and
// nothing is erased.
const PoseSet* GlPoses::Get(std::string_view path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    if (failed_.find(path) != failed_.end()) return nullptr;
    const std::string name(path);
    Result<PoseSet> set = CheckContentPath(path);
    if (set.ok) {
        std::ifstream file(contentDir_ / name, std::ios::binary);
        if (!file) {
            set = Status::Fail("cannot be read");
        } else {
            std::stringstream text;
            text << file.rdbuf();
            set = ParsePoses(text.str());
        }
    }
    if (!set.ok) {
        Log::Warning("Poses " + name + ": " + set.message + "; not posed");
        // Remembered so that later calls return null without reading or logging again.
        failed_.emplace(name, true);
        return nullptr;
    }
    return &files_.emplace(name, std::move(*set)).first->second;
}

}  // namespace engine::gl
