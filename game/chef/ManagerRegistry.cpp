/*
 * Registers the chef scenes' game manager and the player's walking component with the engine.
 */
#include "game/chef/ChefRegistry.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/MouseMovement.h"

namespace ChefMouse {

void RegisterManagerComponents() {
    engine::RegisterComponent<GameManagerCheff>();
    engine::RegisterComponent<MouseMovement>();
}

}  // namespace ChefMouse
