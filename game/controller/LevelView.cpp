/*
 * Runs the camera, the fuel display and the moving furniture of a level. Input is read per frame,
 * while camera motion, platform motion and the fuel text advance in the physics step. The camera's
 * keys and on-screen buttons share two rotate flags, and `_mobile` decides which of them may
 * write. Start records the camera's offset and the platform's origin, and the later steps build
 * their positions from these.
 */
#include "game/controller/LevelView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "game/controller/MovementCharacterController.h"

namespace controller {

// TopDownCamera

void TopDownCamera::Reflect(engine::TypeBuilder<TopDownCamera>& t) {
    t.Field("Target", &TopDownCamera::Target);
    t.Field("SeeForward", &TopDownCamera::SeeForward);
    t.Field("RotationSpeed", &TopDownCamera::RotationSpeed);
    t.Field("Smoothing", &TopDownCamera::Smoothing);
    t.Field("_offset", &TopDownCamera::_offset);
    t.Field("_rotateToLeft", &TopDownCamera::_rotateToLeft);
    t.Field("_rotateToRight", &TopDownCamera::_rotateToRight);
    t.Field("_mobile", &TopDownCamera::_mobile);
    t.Property("Yaw", &TopDownCamera::yaw, &TopDownCamera::SetYaw);
    t.Op("MobileToLeft", &TopDownCamera::MobileToLeft);
    t.Op("MobileToRight", &TopDownCamera::MobileToRight);
    t.Op("TurnCameraToLeft", &TopDownCamera::TurnCameraToLeft);
    t.Op("TurnCameraToRight", &TopDownCamera::TurnCameraToRight);
}

float TopDownCamera::yaw() const {
    return transform().eulerAngles().y;
}

void TopDownCamera::SetYaw(float degrees) {
    glm::vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, degrees, e.z});
}

void TopDownCamera::Start() {
    // The rig's place in the scene sets the distance and angle of view. Without a target the
    // offset keeps its field value.
    if (engine::Transform* target = Target.Get()) _offset = transform().position() - target->position();
}

void TopDownCamera::Update() {
    // The key reads below overwrite both flags every frame, so they would cancel a held on-screen
    // button.
    if (_mobile) return;
    auto& input = world().GetSystem<engine::InputSystem>();
    _rotateToLeft = input.GetKey("Q");
    _rotateToRight = input.GetKey("E");
}

void TopDownCamera::FixedUpdate() {
    // Turning comes before the target test, so the rig can still turn without a target. With both
    // flags set the two turns cancel out.
    if (_rotateToLeft) TurnCameraToLeft();
    if (_rotateToRight) TurnCameraToRight();
    engine::Transform* target = Target.Get();
    if (!target) return;
    glm::vec3 goal = target->position() + _offset + target->forward() * SeeForward;
    // Smoothing 5 with a 0.02 s step gives 0.1, a tenth of the remaining gap per step. The upper
    // clamp keeps a large value from overshooting the goal.
    float share = std::clamp(Smoothing * world().time().deltaTime, 0.0f, 1.0f);
    transform().SetPosition(glm::mix(transform().position(), goal, share));
}

void TopDownCamera::TurnCameraToLeft() {
    // About the world's "up", whatever the rig's tilt.
    transform().SetRotation(engine::Transform::Euler({0, -RotationSpeed, 0}) * transform().rotation());
}

void TopDownCamera::TurnCameraToRight() {
    transform().SetRotation(engine::Transform::Euler({0, RotationSpeed, 0}) * transform().rotation());
}

// Called with true on press and false on release. Either call hands the flags over to the buttons
// for good, as nothing here clears `_mobile`.
void TopDownCamera::MobileToLeft(bool active) {
    _rotateToLeft = active;
    _mobile = true;
}

void TopDownCamera::MobileToRight(bool active) {
    _rotateToRight = active;
    _mobile = true;
}

// LevelSceneLoader

void LevelSceneLoader::LoadScene(std::string sceneName) {
    world().LoadScene(sceneName == "MainScene" ? MainScene : sceneName);
}

// HelpUI

void HelpUI::Reflect(engine::TypeBuilder<HelpUI>& t) {
    t.Field("Player", &HelpUI::Player);
    t.Field("JetPackFuel", &HelpUI::JetPackFuel);
    t.Field("LoadSceneScript", &HelpUI::LoadSceneScript);
}

void HelpUI::FixedUpdate() {
    MovementCharacterController* player = Player.Get();
    engine::Text* text = JetPackFuel.Get();
    if (!player || !text) return;
    // Only a change rebuilds the text: no string work on a steady frame.
    int fuel = engine::Format::Truncate(player->JetPackFuel);
    // `_shown` forces the first write whatever the fuel is, even if it equals the initial
    // `_shownFuel`.
    if (_shown && fuel == _shownFuel) return;
    _shown = true;
    _shownFuel = fuel;
    text->text = std::to_string(fuel);
}

void HelpUI::Update() {
    if (!world().GetSystem<engine::InputSystem>().GetKeyDown("Escape")) return;
    if (LevelSceneLoader* loader = LoadSceneScript.Get())
        loader->LoadScene("MainScene");
    else
        engine::Log::Warning("HelpUI on " + gameObject().Path() +
                             ": no LoadSceneScript; Escape does nothing");
}

// PlatformMover

void PlatformMover::Start() {
    // Positions are computed from this point rather than added up step by step, so the path does
    // not drift.
    _start = transform().position();
}

void PlatformMover::FixedUpdate() {
    const float dt = world().time().deltaTime;
    _time += dt;
    // A period of 0 would divide by zero, so such a platform stays in place and only turns. With
    // period 4 the phase is 0.5 after 1 s, 1 after 2 s and 0 again after 4 s.
    if (period > 0) {
        // 0 at the start, 1 at the far end, smooth at both ends.
        float phase = 0.5f - 0.5f * std::cos(_time / period * 2 * 3.14159265f);
        transform().SetPosition(_start + travel * phase);
    }
    // The turn is multiplied on the left, so it goes about the world's "up" even on a tilted
    // platform. At 90 degrees/s and a 0.02 s step it is 1.8 degrees.
    if (turnSpeed != 0)
        transform().SetRotation(engine::Transform::Euler({0, turnSpeed * dt, 0}) * transform().rotation());
}

// TimedDestroy

void TimedDestroy::Start() {
    // A negative time counts as 0.
    world().Destroy(&gameObject(), std::max(seconds, 0.0f));
}

}  // namespace controller
