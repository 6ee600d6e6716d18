/*
 * Gathers the engine's component registration and that of both games, the shell, monetisation and
 * the controller behind one call, to be made before scene files name those types.
 */
#include "game/GameRegistry.h"

#include "engine/registry/EngineRegistry.h"
#include "game/cat/CatRegistry.h"
#include "game/chef/ChefRegistry.h"
#include "game/chef_extras/ExtrasRegistry.h"
#include "game/controller/ControllerRegistry.h"
#include "game/monetisation/MonetisationRegistry.h"
#include "game/shell/ShellRegistry.h"

namespace game {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a second call, even one made from within a registration
    // below, returns without registering anything twice.
    done = true;
    engine::RegisterEngineComponents();
    RegisterMonetisationComponents();
    GrannyCat::RegisterManagerComponents();
    GrannyCat::RegisterGrannyComponents();
    GrannyCat::RegisterPlayerComponents();
    GrannyCat::RegisterTutorialComponents();
    GrannyCat::RegisterExtrasComponents();
    ChefMouse::RegisterManagerComponents();
    ChefMouse::RegisterPrankComponents();
    ChefMouse::RegisterShopComponents();
    ChefMouse::RegisterExtrasComponents();
    RegisterShellComponents();
    controller::RegisterControllerComponents();
}

}  // namespace game
