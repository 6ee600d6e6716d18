/*
 * Hands CameraFollow, Joystick and TouchPad to the component registry, with one call for each
 * type.
 */
#include "engine/input/InputComponents.h"

#include "engine/input/CameraFollow.h"
#include "engine/input/Joystick.h"
#include "engine/input/TouchPad.h"

namespace engine {

void RegisterInputComponents() {
    RegisterComponent<CameraFollow>();
    RegisterComponent<Joystick>();
    RegisterComponent<TouchPad>();
}

}  // namespace engine
