// VehicleTrigger: a parking spot of the chef scenes. Walking in opens the car panel and stores this
// spot's car index under "vehicles"; the panel's accept button asks for a rewarded video and the
// reward swaps the walking set-up for the driving one in the car of "vehicles" (the last spot
// entered, wherever the player stands now). The mouse's exit button swaps back (MouseManager).
//
// - The scene's first vehicle trigger is `Instance`; the mouse's enter-car button reaches it.
// - The three cars stand at their spots whenever a trigger is enabled or disabled.
// - A stored "vehicles" outside the car list (an older scene's larger list, a damaged store) drives
//   nothing and is logged.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/chef/CarEntry.h"

namespace ChefMouse {

class VehicleTrigger : public CarEntry {
public:
    static constexpr std::string_view kTypeName = "VehicleTrigger";
    static void Reflect(engine::TypeBuilder<VehicleTrigger>& t);

    // scene
    engine::Ref<engine::GameObject> carPanel;
    std::vector<engine::Ref<engine::GameObject>> drivingRigs;  // the car camera and controls
    std::vector<engine::Ref<engine::GameObject>> Rat;          // the walking player
    std::vector<engine::Ref<engine::GameObject>> car;          // the three cars
    std::vector<engine::Ref<engine::Transform>> pos;           // their parking spots
    int num = 0;                                               // this spot's car

    // state
    int carnum = 0;  // "vehicles" read back on leaving; only logged

    // the accept button, and its reward
    void rewardAdCar() override;
    void getRewardCar();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ParkCars();
};

}  // namespace ChefMouse
