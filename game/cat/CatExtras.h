// Helpers of the cat game's components: the scene's manager, guarded list look-ups, the camera's aim,
// and wandering and turning over the navigation mesh (the granny, the baby and the mice). A missing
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
// long, and a throw or shot that aims at nothing aims this far along the main camera's view.
inline constexpr float kWanderArriveDistance = 2.0f;  // [Units: m]
inline constexpr float kWanderTimeout = 35.0f;        // [Units: s]
inline constexpr float kAimFallbackDistance = 100;    // [Units: m]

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

// A wander point: a random point inside the sphere of `radius` around `from`, snapped to the nearest
// walkable point within `radius`. False when the navigation mesh has none there.
bool SampleWanderPoint(engine::World& world, const glm::vec3& from, float radius, glm::vec3& point);

// The ray through the centre of the camera's view (where the crosshair sits): from its near plane
// along its forward axis.
engine::Ray CentreRay(const engine::Camera& camera);
// The main camera's forward axis; +Z (reported once) without a main camera.
glm::vec3 MainCameraForward(engine::World& world);

// Turns the transform about the vertical axis from its heading towards `point` by `fraction` (0..1).
void TurnTowards(engine::Transform& transform, const glm::vec3& point, float fraction);

}  // namespace GrannyCat::extras
