/*
 * Gathers the registration calls of the engine's modules and links input to physics inside a
 * world. Component registration runs once per process however often it is asked for, while
 * services are installed for each world separately. Scenario commands have no such guard here, so
 * each call registers them again.
 */
#include "engine/registry/EngineRegistry.h"

#include "engine/anim/AnimScenarioCommands.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioScenarioCommands.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputComponents.h"
#include "engine/input/InputScenarioCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScenarioCommands.h"
#include "engine/scenario/DeviceScenarioCommands.h"
#include "engine/ui/Ui.h"
#include "engine/vehicle/VehicleCamera.h"

namespace engine {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterNavComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterInputComponents();
    RegisterVehicleComponents();
}

void InstallEngineServices(World& world) {
    InputSystem& input = world.GetSystem<InputSystem>();
    // The callback keeps a reference to the world, so it must not be called after the world is
    // gone. Physics is looked up at each cast, and a miss gives null.
    input.SetRayCaster([&world](glm::vec3 origin, glm::vec3 direction, float maxDistance) -> GameObject* {
        RaycastHit hit;
        if (!world.GetSystem<PhysicsSystem>().Raycast(origin, direction, maxDistance, hit)) return nullptr;
        return hit.gameObject;
    });
}

void RegisterEngineScenarioCommands() {
    RegisterInputScenarioCommands();
    RegisterAnimScenarioCommands();
    RegisterAudioScenarioCommands();
    RegisterRenderScenarioCommands();
    RegisterDeviceScenarioCommands();
}

}  // namespace engine
