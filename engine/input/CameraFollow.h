// CameraFollow: the third-person view. The camera's object keeps behind and above its target, turns
// round it with the look input (the look pad, or the mouse on the desktop) and looks at a focus point
// near it. Runs in LateUpdate, after the target moved.
//
// - The orbit (yaw, pitch) turns the view at once; only the following of the target's position is
//   smoothed, so a small look moves the view by exactly that much and a walk does not jerk it.
// - `shoulder` moves both the camera and its focus sideways (turned with the yaw): an over-the-
//   shoulder view whose centre lies beside and ahead of the target rather than on it.
// - With `collisionRadius` > 0 a sphere cast from the target's head (`target + lookOffset`) to the
//   camera's place keeps the camera in front of floors, walls and furniture on `obstacleLayers`.
// - Turned off and on with SetEnabled (the home decoration parks the camera at a viewpoint
//   meanwhile); when on again it glides back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

// Where a camera wanted at `wanted` may stand, seen from `from` (the head of what it follows): a sphere
// of `radius` cast between them against the named layers stops it in front of the first obstacle,
// never closer than `minDistance` (or the whole way, if that is shorter). Radius 0, or a world
// without physics, leaves it at `wanted`.
glm::vec3 KeepCameraClear(World& world, const glm::vec3& from, const glm::vec3& wanted, float radius,
                          const std::vector<std::string>& layers, float minDistance);

class CameraFollow : public Component {
public:
    static constexpr std::string_view kTypeName = "CameraFollow";

    Ref<Transform> target;
    glm::vec3 offset{0.0f, 2.0f, -4.0f};     // [Units: m] camera from the target, turned by the orbit
    glm::vec3 lookOffset{0.0f, 1.0f, 0.0f};  // [Units: m] point looked at, from the target's origin
    glm::vec3 shoulder{0.0f};                // [Units: m] camera and focus moved sideways, turned by yaw
    float smoothing = 10.0f;                 // [Units: 1/s] [Limit: >= 0] 0 snaps; higher catches up faster
    bool orbitWithLook = true;               // turn with the input's look delta
    float lookSensitivity = 0.2f;            // [Units: degrees per look unit]
    float minPitch = -30.0f;                 // [Units: degrees] camera below its resting height
    float maxPitch = 60.0f;                  // [Units: degrees] camera above it
    float yaw = 0.0f;                        // [Units: degrees] orbit; set from the target at Start
    float pitch = 0.0f;                      // [Units: degrees] [Limit: minPitch..maxPitch]
    float collisionRadius = 0.0f;            // [Units: m] [Limit: >= 0] 0: the camera passes through walls
    std::vector<std::string> obstacleLayers{"Default"};  // layers the camera is kept out of

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    // Puts the camera at its place at once (after a teleport).
    void SnapToTarget();

    static void Reflect(TypeBuilder<CameraFollow>& t);

private:
    glm::vec3 Focus(const glm::vec3& base) const;
    glm::vec3 Place(const glm::vec3& base) const;
    void TurnWithLook();

    glm::vec3 base_{0.0f};  // the followed target position, smoothed
    bool placed_ = false;   // base_ holds a position
    bool rejoining_ = false;
    bool warnedNoTarget_ = false;  // the log key is built only once, not every frame
};

}  // namespace engine
