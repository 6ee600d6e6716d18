// CarCameraTuning: one per drivable car. When the scene starts it finds the car's vehicle mover on
// its own object and the car camera on the chef game manager's `CarCameraObject`, and sets the
// camera's third-person distance and height; Camera_Setting (a button or event) does the same and
// also sets the car's top speed.
//
// The camera is the engine's chase camera (VehicleCamera: `distance` behind, `height` above) and the
// controller the engine's VehicleMover (`maxSpeed`).
#pragma once

#include "engine/core/Reflect.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleMover.h"

namespace ChefMouse {

class CarCameraTuning : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CarCameraTuning";
    static void Reflect(engine::TypeBuilder<CarCameraTuning>& t);

    engine::Ref<engine::VehicleCamera> carCamera;
    engine::Ref<engine::VehicleMover> Car;  // the vehicle controller on the same object
    float TPS_Distance = 6.0f;              // [Units: m] the camera behind the car
    float TPS_Height = 2.0f;                // [Units: m] the camera above it
    float Max_Speed = 20.0f;                // [Units: m/s] the car's top speed

    void Start() override;
    void Camera_Setting();

private:
    void FindCarAndCamera();
    void TuneCamera();
};

}  // namespace ChefMouse
