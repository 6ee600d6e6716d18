// CarCameraTuning: one per drivable car. When the scene starts it finds the car's controller on its
// own object and the car camera on the chef game manager's `CarCameraObject`, and sets the camera's
// third-person distance and height; Camera_Setting (a button or event) does the same and also sets
// the car's top speed.
//
// The camera is the engine's third-person follower (CameraFollow: distance behind is -offset.z,
// height offset.y); the controller is any component on the car that registers a float "maxSpeed".
// Both are reached through the two functions below only.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/input/CameraFollow.h"

namespace ChefMouse {

class CarCameraTuning : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CarCameraTuning";
    static void Reflect(engine::TypeBuilder<CarCameraTuning>& t);

    static constexpr std::string_view kTopSpeedField = "maxSpeed";

    engine::Ref<engine::CameraFollow> carCamera;
    engine::Ref<engine::Component> Car;  // the vehicle controller on the same object
    float TPS_Distance = 6.0f;           // [Units: m] the camera behind the car
    float TPS_Height = 2.0f;             // [Units: m] the camera above it
    float Max_Speed = 20.0f;             // [Units: m/s] the car's top speed

    void Start() override;
    void Camera_Setting();

private:
    void FindCarAndCamera();
    void TuneCamera();
};

// The car camera's third-person distance and height.
void SetThirdPerson(engine::CameraFollow& camera, float distance, float height);
// The first component on `car` that registers a float "maxSpeed"; null when there is none.
engine::Component* FindCarController(const engine::GameObject& car);
// Sets the controller's "maxSpeed"; false when it has none.
bool SetTopSpeed(engine::Component& controller, float speed);

}  // namespace ChefMouse
