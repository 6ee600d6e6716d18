/*
 * Registers two component types with the engine directly and calls three further functions for the
 * other groups, so a single call to RegisterExtrasComponents sets off all of these registrations.
 */
#include "game/chef_extras/ExtrasRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/chef_extras/ActivityRegistry.h"
#include "game/chef_extras/ChangeMouseTexture.h"
#include "game/chef_extras/PlayerSelection.h"
#include "game/chef_extras/ProgressRegistry.h"
#include "game/chef_extras/WidgetsRegistry.h"

namespace ChefMouse {

void RegisterExtrasComponents() {
    engine::RegisterComponent<PlayerSelection>();
    engine::RegisterComponent<ChangeMouseTexture>();
    RegisterActivityComponents();
    RegisterProgressComponents();
    RegisterWidgetComponents();
}

}  // namespace ChefMouse
