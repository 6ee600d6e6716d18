/*
 * Turns a component's local centre and size into an oriented world box, after refusing values the
 * mesh build could not use; on refusal `box` is left untouched.
 */
#include "engine/nav/NavSceneBox.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::navdetail {

bool WorldBox(const Transform& transform, const glm::vec3& center, const glm::vec3& size,
              std::string_view who, NavBox& box) {
    bool finite = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) &&
                  std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
    if (!finite || size.x < 0 || size.y < 0 || size.z < 0) {
        Log::Error(std::string(who) + " on \"" + transform.gameObject().Path() +
                   "\": size must be finite and >= 0; left out of the navigation mesh");
        return false;
    }
    box.center = transform.TransformPoint(center);
    box.rotation = transform.rotation();
    // abs() keeps the extents >= 0 under a mirrored scale: size 2 at scale -3 gives a half extent
    // of 3.
    box.halfExtents = glm::abs(size * transform.lossyScale()) * 0.5f;
    return true;
}

}  // namespace engine::navdetail
