// CameraFollow: the third-person view. The camera's object keeps behind and above its target, turns
// round it with the look input (the look pad, or the mouse on the desktop) and looks at a point just
// above it. Runs in LateUpdate, after the target moved. Turned off and on with SetEnabled (the home
// decoration parks the camera at a viewpoint meanwhile); when on again it glides back.
#pragma once

#include "engine/core/Reflect.h"

namespace engine {

class CameraFollow : public Component {
public:
    static constexpr std::string_view kTypeName = "CameraFollow";

    Ref<Transform> target;
    glm::vec3 offset{0.0f, 2.0f, -4.0f};     // [Units: m] camera from the target, turned by the orbit
    glm::vec3 lookOffset{0.0f, 1.0f, 0.0f};  // [Units: m] point looked at, from the target's origin
    float smoothing = 10.0f;                 // [Units: 1/s] [Limit: >= 0] 0 snaps; higher catches up faster
    bool orbitWithLook = true;               // turn with the input's look delta
    float lookSensitivity = 0.2f;            // [Units: degrees per look unit]
    float minPitch = -30.0f;                 // [Units: degrees] camera below the target's level
    float maxPitch = 60.0f;                  // [Units: degrees] camera above it
    float yaw = 0.0f;                        // [Units: degrees] orbit; set from the target at Start
    float pitch = 0.0f;                      // [Units: degrees]

    void Start() override;
    void LateUpdate() override;
    // Puts the camera at its place at once (after a teleport).
    void SnapToTarget();

    static void Reflect(TypeBuilder<CameraFollow>& t);

private:
    glm::vec3 DesiredPosition() const;
    glm::vec3 FocusPoint() const;

    bool warnedNoTarget_ = false;  // the log key is built only once, not every frame
};

}  // namespace engine
