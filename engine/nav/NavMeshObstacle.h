// NavMeshObstacle: a box carved out of the navigation mesh (furniture, walls), with the agent
// radius kept clear round it. Read when the mesh builds; enabling or disabling one rebuilds the
// mesh (a door that opens), moving one does not.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct NavBox;

class NavMeshObstacle : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshObstacle";
    static void Reflect(TypeBuilder<NavMeshObstacle>& t);

    glm::vec3 center{0.0f};  // [Units: m] box centre in the object's local space
    glm::vec3 size{1.0f};    // [Units: m] [Limit: >= 0] box size in local space

    // The box in world space; false (and a logged error naming the object) when its size is not usable.
    bool WorldBox(NavBox& box) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
