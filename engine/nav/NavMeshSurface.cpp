/*
 * Feeds the component's box to the build input as a solid box, or as one quad when it has no
 * height, and marks the NavSystem dirty on enable and disable.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/nav/NavSceneBox.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
    t.Field("center", &NavMeshSurface::center);
    t.Field("size", &NavMeshSurface::size);
}

bool NavMeshSurface::AppendGeometry(NavMeshBuildInput& input) const {
    NavBox box;
    if (!navdetail::WorldBox(transform(), center, size, kTypeName, box)) return false;
    if (box.halfExtents.y > 0) {
        input.AddBox(box);
        return true;
    }
    // Rotated half edges; adding and subtracting them walks round the rectangle. Unrotated at the
    // origin with half extents 2 and 3, the x, z corners are (-2,-3), (2,-3), (2,3), (-2,3).
    glm::vec3 x = box.rotation * glm::vec3(box.halfExtents.x, 0, 0);
    glm::vec3 z = box.rotation * glm::vec3(0, 0, box.halfExtents.z);
    input.AddQuad(box.center - x - z, box.center + x - z, box.center + x + z, box.center - x + z);
    return true;
}

void NavMeshSurface::OnEnable() {
    NavSystem::Of(world()).MarkDirty();
}

void NavMeshSurface::OnDisable() {
    if (NavSystem* nav = world().FindSystem<NavSystem>()) nav->MarkDirty();
}

}  // namespace engine
