/*
 * Registers the two shop component types with the engine's component registry in one call.
 */
#include "engine/core/TypeInfo.h"
#include "game/chef/ChefRegistry.h"
#include "game/chef/GrannySelection.h"
#include "game/chef/ItemBtn.h"

namespace ChefMouse {

void RegisterShopComponents() {
    engine::RegisterComponent<ItemBtn>();
    engine::RegisterComponent<GrannySelection>();
}

}  // namespace ChefMouse
