/*
 * Runs the opponent as a small state machine held in three flags: StartMove and Isplaying gate
 * Update, and FollowPlayer picks chasing over wandering. Provocations do not chase directly. They
 * stop the agent and schedule StartFollow by name, and that timer turns the chase on.
 * StartFollowPlayer then runs once per frame until it ends in StopFollowPlayer or AttackPlayer.
 * Wandering restarts through MovingtheObjectRandomly, which also restores walking pace. The
 * manager, mouse, agent and animator may each be absent, so they are reached through helpers or
 * null checks.
 */
#include "game/chef/Teacher_StudentAI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/MouseManager.h"
#include "game/shell/Required.h"
#include "game/shell/Wander.h"

namespace ChefMouse {

namespace {
constexpr std::string_view kAnimationKept = "its animation stays as it is";
}  // namespace

// The member pointers belong to the base class, so one list serves all three component types. The
// template can live in this source file because the three Reflect functions below are what
// instantiate it.
template <class T>
void ChefOpponentAI::ReflectShared(engine::TypeBuilder<T>& t) {
    using A = ChefOpponentAI;
    t.Field("player", &A::player)
        .Field("gameManager", &A::gameManager)
        .Field("animator", &A::animator)
        .Field("agent", &A::agent)
        .Field("FollowPlayer", &A::FollowPlayer)
        .Field("Isplaying", &A::Isplaying)
        .Field("StartMove", &A::StartMove)
        .Field("runawayDestination", &A::runawayDestination)
        .Field("runawayDistance", &A::runawayDistance)
        .Field("lookingSpeed", &A::lookingSpeed)
        .Field("time", &A::time)
        .Field("bats", &A::bats)
        .Field("HitParticles", &A::HitParticles)
        .Field("SpecialHit", &A::SpecialHit)
        .Field("chasingSound", &A::chasingSound)
        .Field("FireEffect", &A::FireEffect)
        .Field("electricEffect", &A::electricEffect)
        .Field("TornadoEffect", &A::TornadoEffect)
        .Field("DiscoEffect", &A::DiscoEffect)
        .Field("Audios", &A::Audios)
        .Field("cheffsound", &A::cheffsound);
    // StartFollow, DisableSpecialHit and DisableHit are also the strings handed to Invoke and
    // CancelInvoke below, so a renamed operation must be renamed there too.
    t.Op("BearMoveStart", &A::BearMoveStart)
        .Op("SetBearState", &A::SetBearState)
        .Op("ShowEffect", &A::ShowEffect)
        .Op("BearFollow", &A::BearFollow)
        .Op("PunchHit", &A::PunchHit)
        .Op("StartFollowPlayer", &A::StartFollowPlayer)
        .Op("StopFollowPlayer", &A::StopFollowPlayer)
        .Op("AttackPlayer", &A::AttackPlayer)
        .Op("AngryReaction", &A::AngryReaction)
        .Op("MovingtheObjectRandomly", &A::MovingtheObjectRandomly)
        .Op("PlaySpecialHit", &A::PlaySpecialHit)
        .Op("PlayHit", &A::PlayHit)
        .Op("PlayRandomAudio", &A::PlayRandomAudio)
        .Op("ChasingStatus", &A::ChasingStatus)
        .Op("LookPlayer", &A::LookPlayer)
        .Op("StartFollow", &A::StartFollow)
        .Op("DisableSpecialHit", &A::DisableSpecialHit)
        .Op("DisableHit", &A::DisableHit);
}

void Teacher_StudentAI::Reflect(engine::TypeBuilder<Teacher_StudentAI>& t) {
    ReflectShared(t);
}
void TeacherAI::Reflect(engine::TypeBuilder<TeacherAI>& t) {
    ReflectShared(t);
}
void ArtificialOne::Reflect(engine::TypeBuilder<ArtificialOne>& t) {
    ReflectShared(t);
}

// Here `instance` is this class's own static, which is why each type has its own Awake: one
// opponent of each type can hold a claim at the same time.
void Teacher_StudentAI::Awake() {
    engine::ClaimFirstInstance(instance, this);
}
void TeacherAI::Awake() {
    engine::ClaimFirstInstance(instance, this);
}
void ArtificialOne::Awake() {
    engine::ClaimFirstInstance(instance, this);
}

// Prefers the manager that has already claimed `instance` and searches the scene only when there
// is none. A missing agent is reported but does not stop the set-up, since the later calls check
// for it.
void ChefOpponentAI::Start() {
    gameManager = GameManagerCheff::instance;
    if (!gameManager) gameManager.Reset(world().FindObjectOfType<GameManagerCheff>());
    agent.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
    if (!agent)
        engine::Log::Warning(type().name + ": \"" + gameObject().Path() +
                             "\" has no NavMeshAgent; it cannot move");
    SetAgentSpeed(kWanderSpeed);
    // Where it stands, so a first point the mesh cannot supply sends it nowhere.
    runawayDestination = transform().position();
    MovingtheObjectRandomly();
}

// Makes its own position the destination. If it wanders when enabled again from the same spot, the
// distance is 0, below kArriveDistance, so Update picks a fresh point at once.
void ChefOpponentAI::OnDisable() {
    runawayDestination = transform().position();
}

// Before the first pickup it only walks to its first point; afterwards it wanders or chases.
void ChefOpponentAI::Update() {
    if (!StartMove || !Isplaying) return;
    time += world().time().deltaTime;
    if (FollowPlayer) {
        StartFollowPlayer();
        return;
    }
    // The timeout covers a point it cannot get to. A straight 8 m walk needs 6 m to come within 2
    // m, about 8 s at 0.75 m/s, so an unobstructed walk normally ends well before 15 s.
    if (glm::distance(transform().position(), runawayDestination) < kArriveDistance ||
        time >= kWanderTimeout) {
        time = 0;
        MovingtheObjectRandomly();
    }
}

// Picks a new wander point and puts every walking setting back: agent released, wander speed, walk
// animation, footsteps. StopFollowPlayer relies on this to undo the chase pace.
void ChefOpponentAI::MovingtheObjectRandomly() {
    // After the catch nothing sets it walking again (a countdown ending on the fail panel).
    if (!gameObject().activeInHierarchy() || !Isplaying) return;
    glm::vec3 point;
    // `point` has no initial value and is read only when the sampling succeeds.
    if (game::SampleWanderPoint(world(), transform().position(), runawayDistance, point)) {
        runawayDestination = point;
    } else {
        engine::Log::WarnOnce(type().name + ".NoWanderPoint",
                              type().name + ": no walkable point within " +
                                  engine::Format::Shortest(runawayDistance) +
                                  " of its wander pick; it keeps its previous destination");
    }
    SetAgentStopped(false);
    // A destination goes only to an agent that is active and enabled; the stop flag and speed are
    // written to any agent that exists.
    if (AgentEnabled()) agent->SetDestination(runawayDestination);
    SetMoveSpeed(kWalkMoveSpeed);
    SetAgentSpeed(kWanderSpeed);
    if (GameManagerCheff* manager = Manager()) manager->FootStepsSound();
    // One turning step per pick, not one per frame: with lookingSpeed 5 and a 0.02 s frame the
    // amount passed is 0.1.
    game::TurnTowards(transform(), runawayDestination, lookingSpeed * world().time().deltaTime);
}

// Called by Update on every chasing frame, so the destination keeps up with a moving player.
void ChefOpponentAI::StartFollowPlayer() {
    MouseManager* mouse = Player();
    if (!mouse) {
        engine::Log::WarnOnce(type().name + ".NoPlayer",
                              type().name + ": no MouseManager in the scene; it cannot chase");
        return;
    }
    const glm::vec3 target = mouse->transform().position();
    const float distance = glm::distance(transform().position(), target);
    // A give-up goes on to the last step: it heads on to where the player was.
    if (distance > kGiveUpDistance) StopFollowPlayer();
    if (distance < kCatchDistance) {
        AttackPlayer();
        return;
    }
    if (AgentEnabled()) agent->SetDestination(target);
}

// Target of the named timers. It sets FollowPlayer but steers nothing itself; the next Update does
// that, and only if StartMove is set.
void ChefOpponentAI::StartFollow() {
    // A chase scheduled before the catch must not bring the chase sound and bats back on the fail panel.
    if (!Isplaying) return;
    ChasingStatus(true);
    SetMoveSpeed(kRunMoveSpeed);
    SetAgentSpeed(kChaseSpeed);
    SetAgentStopped(false);
    FollowPlayer = true;
    SetBats(true);
    PlayRandomAudio();
}

void ChefOpponentAI::StopFollowPlayer() {
    SetBats(false);
    ChasingStatus(false);
    FollowPlayer = false;
    // The clock also ran during the chase, so without this reset a chase longer than 15 s would
    // make Update replace the new wander point on its next frame.
    time = 0;
    MovingtheObjectRandomly();
}

// Works without a manager too: the models, sounds and fail flow are then skipped, but the opponent
// still stops.
void ChefOpponentAI::AttackPlayer() {
    GameManagerCheff* manager = Manager();
    if (manager) manager->DisableSteps();
    SetMoveSpeed(0);
    SetTrigger("Attack");
    if (manager) {
        game::SetShown(manager->mainmoue, *manager, "mainmoue", false);
        game::SetShown(manager->dyingmouse, *manager, "dyingmouse", true);
        manager->FailGame();
    }
    if (agent) agent->SetEnabled(false);
    ChasingStatus(false);
    // FollowPlayer is not cleared here. Isplaying alone holds the opponent, because Update,
    // StartFollow and MovingtheObjectRandomly all return early on it.
    Isplaying = false;
}

// Plays the angry gesture, then the reaction to the player's item. With a manager, each call
// credits kReactionPay twice, 5 + 5 = 10 coins, once before and once after the item reaction.
void ChefOpponentAI::AngryReaction() {
    SetTrigger("AngryPointingGesture");
    GameManagerCheff* manager = Manager();
    if (manager) {
        manager->AngryFemaleSound();
        manager->AddHit(kReactionPay);
    }
    if (MouseManager* mouse = MouseManager::instance.Get()) {
        // The first matching row wins. An item with no row, such as the airhorn, leaves just the
        // pointing gesture.
        for (const PrankReaction& reaction : kPrankReactions) {
            if (!mouse->HasItem(reaction.type)) continue;
            engine::Log::Info(std::string(reaction.log));
            SetTrigger(reaction.trigger);
            break;
        }
    }
    if (manager) {
        manager->AddHit(kReactionPay);
        manager->AngryFemaleSound();
    }
}

// Called with true when an effect begins and false when it ends. Only the end brings the reaction,
// the pay and the countdown. Neither branch cancels a StartFollow that is already scheduled.
void ChefOpponentAI::ShowEffect(bool show) {
    if (show) {
        SetAgentStopped(true);
        SetMoveSpeed(0);
        Invoke("StartFollow", kEffectFreeze);
        return;
    }
    AngryReaction();
    Invoke("StartFollow", kEffectEndStun);
    if (GameManagerCheff* manager = Manager()) manager->StartCalCulateSurvival();
}

// The stop flag doubles as the mark of a pending chase. Two hits 0.4 s apart, with the agent still
// stopped, both react and pay, but the chase comes 1 s after the first. Without an agent the flag
// reads false, so each hit schedules its own chase.
void ChefOpponentAI::BearFollow(bool special) {
    if (special)
        PlaySpecialHit();
    else
        PlayHit();
    AngryReaction();
    if (GameManagerCheff* manager = Manager()) manager->StartCalCulateSurvival();
    // Already frozen: a chase is already due.
    if (AgentStopped()) return;
    SetAgentStopped(true);
    Invoke("StartFollow", kHitStun);
}

// Unlike BearFollow it skips AngryReaction, so a punch plays the angry sound but adds no coins and
// no item reaction. The flash is handled here because it lasts 4 s, not RestartFlash's 1.5 s.
void ChefOpponentAI::PunchHit() {
    GameManagerCheff* manager = Manager();
    if (manager) manager->AngryFemaleSound();
    if (game::Required(SpecialHit, *this, "SpecialHit", "the punch shows no flash")) {
        if (SpecialHit->activeSelf()) {
            SpecialHit->SetActive(false);
            CancelInvoke("DisableSpecialHit");
        }
        SpecialHit->SetActive(true);
    }
    if (manager) manager->StartCalCulateSurvival();
    if (!AgentStopped()) {
        SetAgentStopped(true);
        Invoke("StartFollow", kPunchStun);
    }
    Invoke("DisableSpecialHit", kPunchFlashSeconds);
}

void ChefOpponentAI::PlaySpecialHit() {
    RestartFlash(SpecialHit, "SpecialHit", "DisableSpecialHit");
}

void ChefOpponentAI::PlayHit() {
    if (!HitParticles) return;  // an unset ordinary flash is allowed: the hit shows none
    RestartFlash(HitParticles, "HitParticles", "DisableHit");
}

// Shows the flash for a full kHitFlashSeconds from the latest hit. With hits at 0 and 1 s, the old
// timer would hide it at 1.5 s; cancelling that one moves the end to 2.5 s. `timer` must name the
// operation that hides this same object.
void ChefOpponentAI::RestartFlash(const engine::Ref<engine::GameObject>& flash, std::string_view field,
                                  std::string_view timer) {
    if (!game::Required(flash, *this, field, "the hit shows no flash")) return;
    if (flash->activeSelf()) {
        flash->SetActive(false);
        CancelInvoke(timer);
    }
    flash->SetActive(true);
    Invoke(timer, kHitFlashSeconds);
}

void ChefOpponentAI::DisableSpecialHit() {
    if (SpecialHit) SpecialHit->SetActive(false);
}

void ChefOpponentAI::DisableHit() {
    if (HitParticles) HitParticles->SetActive(false);
}

void ChefOpponentAI::PlayRandomAudio() {
    // An empty list is allowed, so it returns before the check that would report a missing source.
    if (Audios.empty()) return;
    engine::AudioSource* source = game::Required(cheffsound, *this, "cheffsound", "no shout");
    if (!source) return;
    // Needs Range to leave out its upper bound: three clips must give an index from 0 to 2.
    source->clip = Audios[size_t(world().random().Range(0, int(Audios.size())))];
    source->Play();
}

void ChefOpponentAI::ChasingStatus(bool en) {
    if (chasingSound) chasingSound->SetActive(en);
}

// The speed is scaled by frame time, so a steady turn needs a call every frame.
void ChefOpponentAI::LookPlayer(float speed) {
    if (MouseManager* mouse = Player())
        game::TurnTowards(transform(), mouse->transform().position(), speed * world().time().deltaTime);
}

// Only the first call has an effect, so later pickups do not make it change its wander point.
void ChefOpponentAI::BearMoveStart() {
    if (StartMove) return;
    MovingtheObjectRandomly();
    StartMove = true;
}

void ChefOpponentAI::SetBearState(bool en) {
    StartMove = en;
    // The agent must be enabled before the pick below, which sends its destination only to an
    // enabled agent.
    if (agent) agent->SetEnabled(en);
    if (en) MovingtheObjectRandomly();
}

void ChefOpponentAI::SetBats(bool shown) {
    for (const engine::Ref<engine::GameObject>& bat : bats)
        if (bat) bat->SetActive(shown);
}

// Retries the lookup on each call while the reference is empty, so a manager that appears after
// Start is still found. May return null, and callers must check.
GameManagerCheff* ChefOpponentAI::Manager() {
    if (!gameManager) gameManager = GameManagerCheff::instance;
    if (!gameManager)
        engine::Log::WarnOnce(
            type().name + ".gameManager",
            type().name + ": no GameManagerCheff; pay, sounds and the fail flow are skipped");
    return gameManager.Get();
}

// A player set in the scene takes precedence over the mouse's instance. Returns null when there is
// neither.
MouseManager* ChefOpponentAI::Player() {
    if (!player) player = MouseManager::instance;
    return player.Get();
}

bool ChefOpponentAI::AgentEnabled() const {
    return agent && agent->isActiveAndEnabled();
}

bool ChefOpponentAI::AgentStopped() const {
    return agent && agent->isStopped;
}

void ChefOpponentAI::SetAgentStopped(bool stopped) {
    if (agent) agent->isStopped = stopped;
}

void ChefOpponentAI::SetAgentSpeed(float speed) {
    if (agent) agent->speed = speed;
}

void ChefOpponentAI::SetMoveSpeed(float value) {
    if (engine::Animator* anim = game::Required(animator, *this, "animator", kAnimationKept))
        anim->SetFloat("MoveSpeed", value);
}

void ChefOpponentAI::SetTrigger(std::string_view trigger) {
    if (engine::Animator* anim = game::Required(animator, *this, "animator", kAnimationKept))
        anim->SetTrigger(trigger);
}

}  // namespace ChefMouse
