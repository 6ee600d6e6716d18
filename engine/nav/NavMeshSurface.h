// NavMeshSurface: marks its object's box (or plane) as static walkable geometry for the navigation
// mesh. The box's faces are voxelised; its top, and any face flat enough, becomes walkable. Read
// when the mesh builds (at scene load); enabling or disabling one rebuilds the mesh, moving one
// does not.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct NavMeshBuildInput;

class NavMeshSurface : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshSurface";
    static void Reflect(TypeBuilder<NavMeshSurface>& t);

    glm::vec3 center{0.0f};   // [Units: m] box centre in the object's local space
    glm::vec3 size{1, 0, 1};  // [Units: m] [Limit: >= 0] box size in local space; y = 0: a plane

    // Adds the box's triangles in world space; false (and a logged error naming the object) when
    // its size is not usable.
    bool AppendGeometry(NavMeshBuildInput& input) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
