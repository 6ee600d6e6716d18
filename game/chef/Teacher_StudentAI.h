// The chef or teacher: the opponent of a chef scene. It walks to one random point and stands until
// the player's first pickup, then wanders; special pranks freeze it, every hit makes it react
// angrily (by the player's current prank item) and chase the player. It gives up when the manager's
// countdown ends or the player is more than 80 units away, and ends the run within 1 unit.
//
// One behaviour, three component types (`Teacher_StudentAI`, `TeacherAI`, `ArtificialOne`), each
// with its own first-wins `instance`; only `Teacher_StudentAI` is addressed by other components (the
// manager's effects and countdown, the mouse's first pickup, items hitting it).
//
// States, as "state: what holds; way out -> next state":
//   idle:      StartMove false; BearMoveStart (first pickup), SetBearState(true) -> wandering
//   wandering: StartMove, not FollowPlayer; ShowEffect(true), BearFollow, PunchHit -> frozen
//   frozen:    agent stopped, "StartFollow" due in 4, 1, 3.5 or 0.5 s; "StartFollow" -> chasing
//   chasing:   FollowPlayer; StopFollowPlayer (countdown end, beyond 80) -> wandering; catch -> caught
//   caught:    Isplaying false, agent off; nothing moves it again until the scene reloads
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace ChefMouse {

class GameManagerCheff;
class MouseManager;

class ChefOpponentAI : public engine::Component {
public:
    // tunables
    static constexpr float kWanderSpeed = 0.75f;       // [Units: m/s] agent speed while wandering
    static constexpr float kChaseSpeed = 1.2f;         // [Units: m/s] agent speed while chasing
    static constexpr float kWalkMoveSpeed = 0.5f;      // animator "MoveSpeed" while wandering
    static constexpr float kRunMoveSpeed = 1.5f;       // animator "MoveSpeed" while chasing
    static constexpr float kArriveDistance = 2.0f;     // [Units: m] a wander point counts as reached
    static constexpr float kGiveUpDistance = 80.0f;    // [Units: m] the player is lost beyond this
    static constexpr float kCatchDistance = 1.0f;      // [Units: m] strictly closer is a catch
    static constexpr float kWanderTimeout = 15.0f;     // [Units: s] a new wander point at the latest
    static constexpr float kHitStun = 1.0f;            // [Units: s] thrown item hit to chase
    static constexpr float kPunchStun = 3.5f;          // [Units: s] punch to chase
    static constexpr float kEffectFreeze = 4.0f;       // [Units: s] effect start to chase
    static constexpr float kEffectEndStun = 0.5f;      // [Units: s] effect end to chase
    static constexpr float kHitFlashSeconds = 1.5f;    // [Units: s] hit flashes shown
    static constexpr float kPunchFlashSeconds = 4.0f;  // [Units: s] special flash after a punch
    static constexpr float kReactionPay = 5;           // coins of each of a reaction's two credits

    // references
    engine::Ref<MouseManager> player;           // the chased player (scene; else the mouse's instance)
    engine::Ref<GameManagerCheff> gameManager;  // found when the scene starts
    engine::Ref<engine::Animator> animator;     // scene
    engine::Ref<engine::NavMeshAgent> agent;    // its own, taken when the scene starts

    // state
    bool FollowPlayer = false;           // chasing
    bool Isplaying = true;               // false for good once the player is caught
    bool StartMove = false;              // wandering enabled; set by the first pickup
    glm::vec3 runawayDestination{0.0f};  // the current wander point
    float time = 0;                      // [Units: s] since the current wander point was chosen

    // tuning (scene)
    float runawayDistance = 8;  // [Units: m] [Limit: > 0] radius of a wander step
    float lookingSpeed = 5;     // [Units: fraction/s] [Limit: >= 0] turn towards a new wander point

    // visuals and sounds (scene)
    std::vector<engine::Ref<engine::GameObject>> bats;  // shown only while chasing
    engine::Ref<engine::GameObject> HitParticles;       // flash of an ordinary hit (may be unset)
    engine::Ref<engine::GameObject> SpecialHit;         // flash of a special hit and a punch
    engine::Ref<engine::GameObject> chasingSound;       // on while chasing
    engine::Ref<engine::GameObject> FireEffect, electricEffect, TornadoEffect, DiscoEffect;  // for items
    std::vector<std::shared_ptr<engine::AudioClip>> Audios;  // chase shouts (may be empty)
    engine::Ref<engine::AudioSource> cheffsound;             // plays the shouts

    // lifecycle
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // provocations and control
    void BearMoveStart();
    void SetBearState(bool en);
    void ShowEffect(bool show);
    void BearFollow(bool special);
    void PunchHit();
    void StartFollowPlayer();
    void StopFollowPlayer();
    void AttackPlayer();
    void AngryReaction();
    void MovingtheObjectRandomly();

    // effects
    void PlaySpecialHit();
    void PlayHit();
    void PlayRandomAudio();
    void ChasingStatus(bool en);
    void LookPlayer(float speed);

    // named timers
    void StartFollow();
    void DisableSpecialHit();
    void DisableHit();

protected:
    // Every field and operation, registered on each of the three types.
    template <class T>
    static void ReflectShared(engine::TypeBuilder<T>& t);

private:
    GameManagerCheff* Manager();
    MouseManager* Player();
    void RestartFlash(const engine::Ref<engine::GameObject>& flash, std::string_view field,
                      std::string_view timer);
    void SetBats(bool shown);
    bool AgentEnabled() const;
    bool AgentStopped() const;
    void SetAgentStopped(bool stopped);
    void SetAgentSpeed(float speed);
    void SetMoveSpeed(float value);
    void SetTrigger(std::string_view trigger);
};

// The opponent the rest of the chef game talks to.
class Teacher_StudentAI final : public ChefOpponentAI {
public:
    static constexpr std::string_view kTypeName = "Teacher_StudentAI";
    static inline engine::Ref<Teacher_StudentAI> instance;  // first wins
    static void Reflect(engine::TypeBuilder<Teacher_StudentAI>& t);
    void Awake() override;
};

// Driven only by its scene bindings and its own frame step.
class TeacherAI final : public ChefOpponentAI {
public:
    static constexpr std::string_view kTypeName = "TeacherAI";
    static inline engine::Ref<TeacherAI> instance;  // first wins
    static void Reflect(engine::TypeBuilder<TeacherAI>& t);
    void Awake() override;
};

// As TeacherAI.
class ArtificialOne final : public ChefOpponentAI {
public:
    static constexpr std::string_view kTypeName = "ArtificialOne";
    static inline engine::Ref<ArtificialOne> instance;  // first wins
    static void Reflect(engine::TypeBuilder<ArtificialOne>& t);
    void Awake() override;
};

}  // namespace ChefMouse
