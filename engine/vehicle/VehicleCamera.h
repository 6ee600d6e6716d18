// VehicleCamera: the chase view of a driven vehicle. It keeps `distance` behind and `height` above
// its target along the target's heading and looks at a point `lookHeight` above it. Only the place
// is smoothed, so a turn swings the view round after the car; with `collisionRadius` > 0 walls pull
// it in (as CameraFollow's). Runs in LateUpdate, after the car moved.
//
// The game points it at the vehicle it drives (Follow); per-vehicle tuning sets distance and height.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class VehicleCamera : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleCamera";
    static void Reflect(TypeBuilder<VehicleCamera>& t);

    Ref<Transform> target;
    float distance = 3.0f;    // [Units: m] [Limit: >= 0] behind the target, along its heading
    float height = 1.2f;      // [Units: m] above the target
    float lookHeight = 0.3f;  // [Units: m] the point looked at, above the target's origin
    float smoothing = 6.0f;   // [Units: 1/s] [Limit: >= 0] 0 snaps; higher catches up faster
    // [Units: m] [Limit: >= 0] a sphere cast from the look point keeps the camera in front of walls
    // on `obstacleLayers` (a car backing up to a wall); 0 lets it pass through
    float collisionRadius = 0.0f;
    std::vector<std::string> obstacleLayers{"Default"};

    // Follows `vehicle` from now on, from its place behind it at once.
    void Follow(Transform* vehicle);
    void SnapToTarget();

    void LateUpdate() override;

private:
    glm::vec3 Place() const;
    glm::vec3 Focus() const;
    bool warnedNoTarget_ = false;
};

// Registers the vehicle component types for loading by name.
void RegisterVehicleComponents();

}  // namespace engine
