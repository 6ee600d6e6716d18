// Registration of the chef scenes' poop and pee buttons and activity spots by name.
#pragma once

namespace ChefMouse {
// PoopSystem, SusuManager, VehicleTrigger, DrumTrigger, StageTrigger, TreadmilTrigger,
// GiftBoxTrigger and DoorOpen
void RegisterActivityComponents();
}  // namespace ChefMouse
