/*
 * Lets the player take a car from a parking spot, with the stored vehicles index linking the
 * steps. Entering the trigger writes this spot's num there, and the reward reads it back to choose
 * from the car list, so the index must match the order of car. A valid entry then hides the
 * walking objects, shows the driving rigs and hands the car to its mover and cameras. Parking is
 * separate and pairs car with pos by index.
 */
#include "game/chef_extras/VehicleTrigger.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleMover.h"
#include "game/chef_extras/ActivitySpot.h"
#include "game/shell/PrefKeys.h"

namespace ChefMouse {

void VehicleTrigger::Reflect(engine::TypeBuilder<VehicleTrigger>& t) {
    using V = VehicleTrigger;
    t.Field("carPanel", &V::carPanel)
        .Field("drivingRigs", &V::drivingRigs)
        .Field("Rat", &V::Rat)
        .Field("car", &V::car)
        .Field("pos", &V::pos)
        .Field("num", &V::num)
        .Field("carnum", &V::carnum);
    t.Op("rewardAdCar", &V::rewardAdCar).Op("getRewardCar", &V::getRewardCar);
}

void VehicleTrigger::Awake() {
    // Instance is shared through the CarEntry base, hence the cast.
    engine::ClaimFirstInstance(Instance, static_cast<CarEntry*>(this));
}

void VehicleTrigger::OnEnable() {
    ParkCars();
}

void VehicleTrigger::OnDisable() {
    ParkCars();
}

void VehicleTrigger::ParkCars() {
    // Stops at the shorter list: with three cars and two spots the third car stays where it is.
    for (size_t i = 0; i < car.size() && i < pos.size(); ++i) {
        engine::GameObject* vehicle = car[i].Get();
        engine::Transform* spot = pos[i].Get();
        if (vehicle && spot) vehicle->transform().SetPositionAndRotation(spot->position(), spot->rotation());
    }
}

void VehicleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    ShowPanel(carPanel, *this, "carPanel", true);
    world().prefs().SetInt(game::prefkey::kVehicles, num);
}

void VehicleTrigger::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    ShowPanel(carPanel, *this, "carPanel", false);
    carnum = world().prefs().GetInt(game::prefkey::kVehicles);
    engine::Log::Info("carnum: " + std::to_string(carnum));
}

void VehicleTrigger::rewardAdCar() {
    AskForVideo(*this, [this] { getRewardCar(); });
}

void VehicleTrigger::getRewardCar() {
    // Read when the reward arrives and not when the video was asked for, so a spot entered in
    // between decides the car.
    const int index = world().prefs().GetInt(game::prefkey::kVehicles);
    engine::GameObject* vehicle =
        index >= 0 && size_t(index) < car.size() ? car[size_t(index)].Get() : nullptr;
    if (!vehicle) {
        // Swapping the set-ups with no car to drive would leave the player with no body and no way out.
        engine::Log::Warning("VehicleTrigger: \"vehicles\" is " + std::to_string(index) +
                             " but the car list holds " + std::to_string(car.size()) +
                             (index >= 0 && size_t(index) < car.size() ? " (that entry is unset)" : "") +
                             "; nothing to drive");
        return;
    }
    SetAllActive(Rat, false);
    SetAllActive(drivingRigs, true);
    // The car is switched on before its mover is told to start driving.
    vehicle->SetActive(true);
    engine::Log::Info(vehicle->name());
    // The vehicle package's part: the car takes the input and the car cameras follow it.
    if (engine::VehicleMover* mover = vehicle->GetComponent<engine::VehicleMover>()) mover->StartDriving();
    // Unset rigs and rigs without a vehicle camera are passed over.
    for (const engine::Ref<engine::GameObject>& rig : drivingRigs)
        if (rig)
            if (engine::VehicleCamera* camera = rig->GetComponentInChildren<engine::VehicleCamera>())
                camera->Follow(&vehicle->transform());
}

}  // namespace ChefMouse
