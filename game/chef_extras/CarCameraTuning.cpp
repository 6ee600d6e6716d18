#include "game/chef_extras/CarCameraTuning.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/chef/GameManagerCheff.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace {

// Setting a plain float needs no paths resolved.
class NoPaths : public engine::LoadContext {
public:
    explicit NoPaths(engine::World& world) : world_(world) {}
    engine::GameObject* FindObject(std::string_view) override { return nullptr; }
    engine::World& world() override { return world_; }

private:
    engine::World& world_;
};

const engine::FieldInfo* TopSpeedField(const engine::Component& c) {
    const engine::FieldInfo* field = c.type().FindField(CarCameraTuning::kTopSpeedField);
    return field && field->typeName == "float" ? field : nullptr;
}

}  // namespace

void SetThirdPerson(engine::CameraFollow& camera, float distance, float height) {
    camera.offset.z = -distance;
    camera.offset.y = height;
}

engine::Component* FindCarController(const engine::GameObject& car) {
    for (const auto& c : car.components())
        if (!c->IsDestroying() && TopSpeedField(*c)) return c.get();
    return nullptr;
}

bool SetTopSpeed(engine::Component& controller, float speed) {
    const engine::FieldInfo* field = TopSpeedField(controller);
    if (!field) return false;
    NoPaths context(controller.world());
    std::string error;
    return field->set(controller, engine::Value(double(speed)), context, error);
}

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
    if (!Car) Car.Reset(FindCarController(gameObject()));
    if (GameManagerCheff* manager = GameManagerCheff::instance.Get())
        if (engine::GameObject* object = manager->CarCameraObject.Get())
            carCamera.Reset(object->GetComponent<engine::CameraFollow>());
}

void CarCameraTuning::TuneCamera() {
    if (engine::CameraFollow* camera = carCamera.Get()) SetThirdPerson(*camera, TPS_Distance, TPS_Height);
}

void CarCameraTuning::Start() {
    FindCarAndCamera();
    TuneCamera();
}

void CarCameraTuning::Camera_Setting() {
    FindCarAndCamera();
    TuneCamera();
    engine::Component* car = game::Required(Car, *this, "Car", "the top speed stays as it is");
    if (car) SetTopSpeed(*car, Max_Speed);
}

}  // namespace ChefMouse
