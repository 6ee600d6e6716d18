// Baby: a baby that wanders the walkable area, stands 6 s at each point it reaches, and cries out
// (the manager's angry voice) when a thrown item hits it.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
struct Collision;
}  // namespace engine

namespace GrannyCat {

class GameManagerCat;
class PlayerDetectionCat;

class Baby : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Baby";
    static void Reflect(engine::TypeBuilder<Baby>& t);

    // The first baby to wake keeps it.
    static inline engine::Ref<Baby> instance;

    static constexpr float kRestSeconds = 6.0f;  // [Units: s] standing at a reached point

    // links, found when it starts
    engine::Ref<PlayerDetectionCat> player;
    engine::Ref<GameManagerCat> gameManager;
    engine::Ref<engine::Animator> animator;   // trigger "readyToRun", bool "isWalk"
    engine::Ref<engine::NavMeshAgent> agent;  // its own

    glm::vec3 runawayDestination{0.0f};
    float runawayDistance = 5;  // [Units: m] [Limit: > 0] radius of the wander search
    float lookingSpeed = 5;     // [Units: fraction/s] [Limit: >= 0] turn towards a new wander point
    float time = 0;             // [Units: s] since the current wander point was chosen
    bool StartMove = true;      // walking

    void MovingtheObjectRandomly();
    void AngryReaction();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void HitBy(engine::GameObject& other);
    void SetWalk(bool walking);
};

}  // namespace GrannyCat
