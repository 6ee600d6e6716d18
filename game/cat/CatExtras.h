// Helpers of the cat game's components: the scene's manager and guarded list look-ups (the aim and
// wandering over the navigation mesh are the shell's: game/shell/Aim.h, game/shell/Wander.h). A missing
// manager or a short list skips its step and is reported once under the caller's name, never a crash;
// unset scene references go through game/shell/Required.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace GrannyCat {
class GameManagerCat;
}

namespace GrannyCat::extras {

// "<who>: <what>", logged once per key "<who>.<key>".
void WarnOnce(std::string_view who, std::string_view key, const std::string& what);

// Wanderers (the granny, the baby, the mice) take a new point when this close to theirs or after this
// long. The aim and its fallback are the shell's (game/shell/Aim.h).
inline constexpr float kWanderArriveDistance = 2.0f;  // [Units: m]
inline constexpr float kWanderTimeout = 35.0f;        // [Units: s]

// The scene's manager (its static instance, else the first one found); reported once under `who`.
GameManagerCat* Manager(engine::World& world, std::string_view who);

// Entry `index` of `list`, or null (reported once under `who`/`listName`) when the list is too short.
template <class T>
const T* Entry(const std::vector<T>& list, int index, std::string_view who, std::string_view listName) {
    if (index >= 0 && size_t(index) < list.size()) return &list[size_t(index)];
    WarnOnce(who, listName,
             std::string(listName) + " has " + std::to_string(list.size()) + " entries, entry " +
                 std::to_string(index) + " is needed; step skipped");
    return nullptr;
}

}  // namespace GrannyCat::extras
