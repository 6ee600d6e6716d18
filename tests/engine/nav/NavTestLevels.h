// Small levels shared by the navigation tests.
#pragma once

#include "engine/nav/NavTypes.h"

namespace engine::navtest {

// A 10 m x 10 m floor at y = 0 centred on the origin.
inline void AddFloor(NavMeshBuildInput& in, float half = 5.0f, glm::vec3 center = glm::vec3(0.0f)) {
    in.AddQuad(center + glm::vec3(-half, 0, -half), center + glm::vec3(half, 0, -half),
               center + glm::vec3(half, 0, half), center + glm::vec3(-half, 0, half));
}

// The floor with a 2 m x 1 m x 2 m box (a table, say) standing in its middle.
inline NavMeshBuildInput FloorWithBox() {
    NavMeshBuildInput in;
    AddFloor(in);
    in.obstacles.push_back({glm::vec3(0, 0.5f, 0), glm::vec3(1, 0.5f, 1)});
    return in;
}

// The floor with a closed 2 m x 1 m x 2 m walkable box standing on it at (3, 0.5, 3): its top is
// too high to climb onto.
inline NavMeshBuildInput FloorWithRaisedBox() {
    NavMeshBuildInput in;
    AddFloor(in);
    in.AddBox({glm::vec3(3, 0.5f, 3), glm::vec3(1, 0.5f, 1)});
    return in;
}

}  // namespace engine::navtest
