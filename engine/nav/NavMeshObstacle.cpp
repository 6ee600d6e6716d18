/*
 * Hands the obstacle's box to the mesh build in world space, and marks the world's NavSystem dirty
 * when the component is switched on or off.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/nav/NavSceneBox.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
    t.Field("center", &NavMeshObstacle::center);
    t.Field("size", &NavMeshObstacle::size);
}

bool NavMeshObstacle::WorldBox(NavBox& box) const {
    return navdetail::WorldBox(transform(), center, size, kTypeName, box);
}

void NavMeshObstacle::OnEnable() {
    NavSystem::Of(world()).MarkDirty();
}

void NavMeshObstacle::OnDisable() {
    // Looks the system up and accepts null, as with no NavSystem there is nothing to mark.
    if (NavSystem* nav = world().FindSystem<NavSystem>()) nav->MarkDirty();
}

}  // namespace engine
