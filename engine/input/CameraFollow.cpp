#include "engine/input/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

void CameraFollow::Reflect(TypeBuilder<CameraFollow>& t) {
    t.Field("target", &CameraFollow::target)
        .Field("offset", &CameraFollow::offset)
        .Field("lookOffset", &CameraFollow::lookOffset)
        .Field("smoothing", &CameraFollow::smoothing)
        .Field("orbitWithLook", &CameraFollow::orbitWithLook)
        .Field("lookSensitivity", &CameraFollow::lookSensitivity)
        .Field("minPitch", &CameraFollow::minPitch)
        .Field("maxPitch", &CameraFollow::maxPitch)
        .Field("yaw", &CameraFollow::yaw)
        .Field("pitch", &CameraFollow::pitch)
        .Op("SnapToTarget", &CameraFollow::SnapToTarget);
}

void CameraFollow::Start() {
    if (target) yaw = target->eulerAngles().y;
}

glm::vec3 CameraFollow::FocusPoint() const {
    return target->position() + lookOffset;
}

glm::vec3 CameraFollow::DesiredPosition() const {
    return target->position() + Transform::Euler(glm::vec3(pitch, yaw, 0.0f)) * offset;
}

void CameraFollow::SnapToTarget() {
    if (!target) return;
    transform().SetPosition(DesiredPosition());
    transform().LookAt(FocusPoint());
}

void CameraFollow::LateUpdate() {
    if (!target) {
        if (!warnedNoTarget_)
            Log::WarnOnce("CameraFollow.target:" + gameObject().Path(),
                          "CameraFollow on \"" + gameObject().Path() + "\": no target to follow");
        warnedNoTarget_ = true;
        return;
    }
    if (orbitWithLook)
        if (const InputSystem* input = world().FindSystem<InputSystem>()) {
            glm::vec2 look = input->GetLookDelta();
            yaw = std::fmod(yaw + look.x * lookSensitivity, 360.0f);
            pitch = std::clamp(pitch - look.y * lookSensitivity, minPitch, maxPitch);
        }
    float dt = world().time().deltaTime;
    float follow = smoothing <= 0 ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    glm::vec3 position = transform().position();
    transform().SetPosition(position + (DesiredPosition() - position) * follow);
    transform().LookAt(FocusPoint());
}

}  // namespace engine
