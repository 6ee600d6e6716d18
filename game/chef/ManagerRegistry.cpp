#include "game/chef/ChefRegistry.h"
#include "game/chef/GameManagerCheff.h"

namespace ChefMouse {

void RegisterManagerComponents() {
    engine::RegisterComponent<GameManagerCheff>();
}

}  // namespace ChefMouse
