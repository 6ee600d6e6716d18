/*
 * Registers the widget and small behaviour types with the engine in a single call, one line per
 * type.
 */
#include "game/chef_extras/WidgetsRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/chef_extras/CarCameraTuning.h"
#include "game/chef_extras/CountdownTimer.h"
#include "game/chef_extras/DrawShapes.h"
#include "game/chef_extras/Droid.h"
#include "game/chef_extras/RadialSlider.h"
#include "game/chef_extras/SetOutline.h"
#include "game/chef_extras/SmallBehaviours.h"

namespace ChefMouse {

// SusuManager and VehicleTrigger, though in the same folder, are not registered here. A new widget
// needs its header included above and a line of its own below.
void RegisterWidgetComponents() {
    engine::RegisterComponent<RadialSlider>();
    engine::RegisterComponent<DrawShapes>();
    engine::RegisterComponent<CountdownTimer>();
    engine::RegisterComponent<SpawnItem>();
    engine::RegisterComponent<DestroyByTime>();
    engine::RegisterComponent<FaceCamera>();
    engine::RegisterComponent<Droid>();
    engine::RegisterComponent<ObjectOff>();
    engine::RegisterComponent<FirstObjOffNextOn>();
    engine::RegisterComponent<SetOutline>();
    engine::RegisterComponent<CarCameraTuning>();
}

}  // namespace ChefMouse
