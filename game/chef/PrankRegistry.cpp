/*
 * Registers the components for the player's interactions, carrying, throwable items and the chef's
 * behaviour with the engine, separately from the manager and walking components, which
 * RegisterManagerComponents adds.
 */
#include "game/chef/CarrySystem.h"
#include "game/chef/ChefRegistry.h"
#include "game/chef/ItemCheff.h"
#include "game/chef/MouseManager.h"
#include "game/chef/Teacher_StudentAI.h"

namespace ChefMouse {

void RegisterPrankComponents() {
    engine::RegisterComponent<MouseManager>();
    engine::RegisterComponent<CarrySystem>();
    engine::RegisterComponent<AIFollowMouse>();
    engine::RegisterComponent<ItemCheff>();
    engine::RegisterComponent<Teacher_StudentAI>();
    engine::RegisterComponent<TeacherAI>();
    engine::RegisterComponent<ArtificialOne>();
}

}  // namespace ChefMouse
