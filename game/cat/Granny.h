// Granny: the opponent of a cat scene. She wanders between random points of the walkable area and
// never notices the cat on her own; a provocation (a thrown item, a punch, the end of a skill effect)
// starts the manager's 20 s survival countdown and, after a short stun, a chase. She gives up when the
// countdown ends or the cat is more than 80 m away, and ends the run when she comes within 1 m.
//
// States (all driven by the operations below), as "state: what holds; way out -> next state":
//   idle:      StartMove false; GrannyMoveStart, the cat's first pick, SetGrannyState(true) -> wandering
//   wandering: StartMove, not FollowPlayer; a provocation -> stunned
//   stunned:   agent stopped, "StartFollow" due in 1 s, 3.5 s or 0.5 s; "StartFollow" -> chasing
//   chasing:   FollowPlayer; StopFollowPlayer -> wandering; the catch -> done
//   done:      Isplaying false, agent off; the scene reload
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {
class NavMeshAgent;
class Animator;
}  // namespace engine

namespace GrannyCat {

class GameManagerCat;
class PlayerDetectionCat;

class Granny : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Granny";
    // First granny to wake keeps it.
    static inline engine::Ref<Granny> instance;

    // Wander and chase tunables.
    static constexpr float kWanderSpeed = 0.35f;        // [Units: m/s] agent speed while wandering
    static constexpr float kChaseSpeed = 0.8f;          // [Units: m/s] agent speed while chasing
    static constexpr float kGiveUpDistance = 80.0f;     // [Units: m] the cat is lost beyond this
    static constexpr float kCatchDistance = 1.0f;       // [Units: m] strictly closer is a catch
    static constexpr float kChaseTurnRate = 2.0f;       // [Units: fraction/s] turn towards the cat
    static constexpr float kHitStun = 1.0f;             // [Units: s] thrown item hit to chase
    static constexpr float kPunchStun = 3.5f;           // [Units: s] punch to chase
    static constexpr float kEffectStun = 0.5f;          // [Units: s] skill effect end to chase
    static constexpr float kHitEffectSeconds = 1.5f;    // [Units: s] hit particles shown
    static constexpr float kPunchEffectSeconds = 4.0f;  // [Units: s] special hit shown after a punch

    // Her animator's float parameter: 0 stands, 0.25 walks, 1 runs (also the cut scene granny's).
    static constexpr std::string_view kMoveSpeed = "MoveSpeed";
    // The tutorial message shown when she is provoked.
    static constexpr std::string_view kRunAwayMessage = "Ran Away From Granny and Hide To Survive";

    // references
    engine::Ref<PlayerDetectionCat> player;   // chase target; found when she wakes
    engine::Ref<GameManagerCat> gameManager;  // countdown, sounds, failure; found when she wakes
    engine::Ref<engine::Animator> animator;   // scene
    engine::Ref<engine::NavMeshAgent> agent;  // her own, fetched when she wakes

    // state
    bool FollowPlayer = false;           // chasing
    bool Isplaying = true;               // false for good once she has caught the cat
    bool StartMove = false;              // allowed to move; false until something starts her
    glm::vec3 runawayDestination{0.0f};  // the current wander point
    float time = 0;                      // [Units: s] since the current wander point was chosen

    // tuning (scene)
    float runawayDistance = 10;  // [Units: m] [Limit: > 0] radius of the wander search
    float lookingSpeed = 5;      // [Units: fraction/s] [Limit: >= 0] turn towards a new wander point

    // visuals (scene)
    std::vector<engine::Ref<engine::GameObject>> bats;  // weapons; one random one shown while chasing
    engine::Ref<engine::GameObject> HitParticles;       // effect of an ordinary hit
    engine::Ref<engine::GameObject> SpecialHit;         // effect of a special item's hit and a punch
    engine::Ref<engine::GameObject> chasingSound;       // on while she chases

    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // provocations and control
    void GrannyMoveStart();
    void SetGrannyState(bool en);
    void GrannyFollow(bool special);
    void PunchHit();
    void ShowEffect(bool show);
    void StopFollowPlayer();
    void AngryReaction();
    void MovingtheObjectRandomly();

    // named timers
    void StartFollow();
    void DisableHit();
    void DisableSpecialHit();

    // effects
    void PlayHit();
    void PlaySpecialHit();
    void ChasingStatus(bool en);
    void AttackPlayer();

    static void Reflect(engine::TypeBuilder<Granny>& t);

private:
    void ChaseStep(float dt);
    void StartSurvival();
    void ShowTutorialMessage();
    void ShowOneBat();
    void HideBats();
    GameManagerCat* Manager();
    PlayerDetectionCat* Cat();

    // navigation and animation, kept in one place
    bool AgentEnabled() const;
    bool AgentStopped() const;
    void SetAgentStopped(bool stopped);
    void SetAgentEnabled(bool enabled);
    void SetAgentSpeed(float speed);
    void SendAgent(const glm::vec3& destination);
    void SetMoveSpeed(float value);
    void SetAnimTrigger(std::string_view trigger);
};

}  // namespace GrannyCat
