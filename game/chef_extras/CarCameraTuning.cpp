/*
 * Writes one car's view settings to the camera held by the game manager, looking the references up
 * before each write, so that a camera object the manager gains or swaps after Start is picked up
 * by the next Camera_Setting.
 */
#include "game/chef_extras/CarCameraTuning.h"

#include "engine/core/GameObject.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void CarCameraTuning::Reflect(engine::TypeBuilder<CarCameraTuning>& t) {
    using C = CarCameraTuning;
    t.Field("carCamera", &C::carCamera)
        .Field("Car", &C::Car)
        .Field("TPS_Distance", &C::TPS_Distance)
        .Field("TPS_Height", &C::TPS_Height)
        .Field("Max_Speed", &C::Max_Speed);
    t.Op("Camera_Setting", &C::Camera_Setting);
}

void CarCameraTuning::FindCarAndCamera() {
    // A car that is already set is kept, while the camera is looked up anew on each call; without
    // a manager or its camera object the earlier camera reference stays.
    if (!Car) Car.Reset(gameObject().GetComponent<engine::VehicleMover>());
    if (GameManagerCheff* manager = GameManagerCheff::instance.Get())
        if (engine::GameObject* object = manager->CarCameraObject.Get())
            carCamera.Reset(object->GetComponent<engine::VehicleCamera>());
}

void CarCameraTuning::TuneCamera() {
    if (engine::VehicleCamera* camera = carCamera.Get()) {
        camera->distance = TPS_Distance;
        camera->height = TPS_Height;
    }
}

void CarCameraTuning::Start() {
    FindCarAndCamera();
    TuneCamera();
}

void CarCameraTuning::Camera_Setting() {
    FindCarAndCamera();
    TuneCamera();
    if (engine::VehicleMover* car = game::Required(Car, *this, "Car", "the top speed stays as it is"))
        car->maxSpeed = Max_Speed;
}

}  // namespace ChefMouse
