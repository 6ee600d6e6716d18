/*
 * Registers the agent, surface and obstacle components in one call, so that scene files can name
 * them.
 */
#include "engine/nav/NavComponents.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavComponents() {
    RegisterComponent<NavMeshAgent>();
    RegisterComponent<NavMeshSurface>();
    RegisterComponent<NavMeshObstacle>();
}

}  // namespace engine
