// The world-space box of a component's local centre and size (shared by surfaces and obstacles).
#pragma once

#include <string_view>

#include "engine/core/Transform.h"
#include "engine/nav/NavTypes.h"

namespace engine::navdetail {

// False, with a logged error naming the object and the component, when `size` is negative or not finite.
bool WorldBox(const Transform& transform, const glm::vec3& center, const glm::vec3& size,
              std::string_view who, NavBox& box);

}  // namespace engine::navdetail
