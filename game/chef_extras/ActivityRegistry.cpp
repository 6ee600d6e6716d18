/*
 * Hands eight component types to the engine one after another, so that scenes can refer to them by
 * name; another activity component needs its own call here and its header among the includes
 * above.
 */
#include "game/chef_extras/ActivityRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/chef_extras/ActivitySpots.h"
#include "game/chef_extras/DoorOpen.h"
#include "game/chef_extras/PoopSystem.h"
#include "game/chef_extras/SusuManager.h"
#include "game/chef_extras/VehicleTrigger.h"

namespace ChefMouse {

void RegisterActivityComponents() {
    engine::RegisterComponent<PoopSystem>();
    engine::RegisterComponent<SusuManager>();
    engine::RegisterComponent<VehicleTrigger>();
    engine::RegisterComponent<DrumTrigger>();
    engine::RegisterComponent<StageTrigger>();
    engine::RegisterComponent<TreadmilTrigger>();
    engine::RegisterComponent<GiftBoxTrigger>();
    engine::RegisterComponent<DoorOpen>();
}

}  // namespace ChefMouse
