// Droid: a character wandering on the navigation mesh at 0.35 m/s. A second after the scene starts,
// and then whenever it is within 2 m of where it goes or 10 s have passed (so a droid that cannot get
// there picks a new point), it heads for a random walkable point within `runawayDistance` and turns
// towards it. A point the mesh cannot give keeps the old destination.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {
class NavMeshAgent;
}

namespace ChefMouse {

class Droid : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Droid";
    static void Reflect(engine::TypeBuilder<Droid>& t);

    static constexpr float kSpeed = 0.35f;          // [Units: m/s]
    static constexpr float kFirstMoveDelay = 1.0f;  // [Units: s]
    static constexpr float kArrivedWithin = 2.0f;   // [Units: m]
    static constexpr float kGiveUpAfter = 10.0f;    // [Units: s]

    glm::vec3 runawayDestination{0.0f};
    engine::Ref<engine::NavMeshAgent> droidd;
    float runawayDistance = 5.0f;  // [Units: m] how far a new point may lie
    float lookingSpeed = 5.0f;     // [Units: 1/s] turn rate towards the destination
    float time = 0.0f;             // [Units: s] since the last new point

    void Start() override;
    void Update() override;

    void MovingtheObjectRandomly();
    // A random walkable point within `distance` of `origin`; false when the mesh gives none.
    bool RandomNavmeshPoints(const glm::vec3& origin, float distance, glm::vec3& point);
    void Direction_Manager();
};

}  // namespace ChefMouse
