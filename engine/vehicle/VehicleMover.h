// VehicleMover: a small drivable vehicle. While driven it reads a throttle and a steering axis of the
// input layer, speeds up to `maxSpeed`, brakes and coasts, and turns round world up in proportion to
// its speed (a parked car cannot turn on the spot). It moves through the CharacterController on its
// own object, so it slides along walls and furniture and stays on the floor; without one it moves its
// transform directly. Not driven, it rolls to a stop and ignores the input.
//
// One drive is StartDriving ... StopDriving; the game decides when (after a rewarded video, on the
// exit button). The camera that follows it is VehicleCamera.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {

class VehicleMover : public Component {
public:
    static constexpr std::string_view kTypeName = "VehicleMover";
    static void Reflect(TypeBuilder<VehicleMover>& t);

    // tuning
    float maxSpeed = 4.0f;      // [Units: m/s] [Limit: >= 0] top speed forwards
    float reverseSpeed = 1.5f;  // [Units: m/s] [Limit: >= 0] top speed backwards
    float acceleration = 3.0f;  // [Units: m/s²] [Limit: > 0] with the throttle held
    float braking = 8.0f;       // [Units: m/s²] [Limit: > 0] throttle against the motion
    float drag = 1.5f;          // [Units: m/s²] [Limit: >= 0] coasting, and stopping once parked
    float turnSpeed = 110.0f;   // [Units: degrees/s] at top speed; less when slower
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";

    // state
    bool driving = false;
    float speed = 0.0f;  // [Units: m/s] signed: forwards positive

    void StartDriving();
    // Stops reading the input; the vehicle stops at once (the driver got out).
    void StopDriving();

    void Update() override;
};

}  // namespace engine
