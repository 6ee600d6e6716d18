#include "game/cat/Granny.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/Tutorial.h"
#include "game/shell/Required.h"
#include "game/shell/Wander.h"

namespace GrannyCat {

namespace {
constexpr float kMoveStand = 0;
constexpr float kMoveWalk = 0.25f;
constexpr float kMoveRun = 1;
constexpr std::string_view kAnimationKept = "her animation stays as it is";
}  // namespace

void Granny::Reflect(engine::TypeBuilder<Granny>& t) {
    t.Field("player", &Granny::player);
    t.Field("gameManager", &Granny::gameManager);
    t.Field("animator", &Granny::animator);
    t.Field("FollowPlayer", &Granny::FollowPlayer);
    t.Field("Isplaying", &Granny::Isplaying);
    t.Field("StartMove", &Granny::StartMove);
    t.Field("agent", &Granny::agent);
    t.Field("runawayDestination", &Granny::runawayDestination);
    t.Field("runawayDistance", &Granny::runawayDistance);
    t.Field("lookingSpeed", &Granny::lookingSpeed);
    t.Field("time", &Granny::time);
    t.Field("bats", &Granny::bats);
    t.Field("HitParticles", &Granny::HitParticles);
    t.Field("SpecialHit", &Granny::SpecialHit);
    t.Field("chasingSound", &Granny::chasingSound);

    t.Op("GrannyMoveStart", &Granny::GrannyMoveStart);
    t.Op("SetGrannyState", &Granny::SetGrannyState);
    t.Op("GrannyFollow", &Granny::GrannyFollow);
    t.Op("PunchHit", &Granny::PunchHit);
    t.Op("ShowEffect", &Granny::ShowEffect);
    t.Op("StopFollowPlayer", &Granny::StopFollowPlayer);
    t.Op("AngryReaction", &Granny::AngryReaction);
    t.Op("MovingtheObjectRandomly", &Granny::MovingtheObjectRandomly);
    t.Op("StartFollow", &Granny::StartFollow);
    t.Op("DisableHit", &Granny::DisableHit);
    t.Op("DisableSpecialHit", &Granny::DisableSpecialHit);
    t.Op("PlayHit", &Granny::PlayHit);
    t.Op("PlaySpecialHit", &Granny::PlaySpecialHit);
    t.Op("ChasingStatus", &Granny::ChasingStatus);
    t.Op("AttackPlayer", &Granny::AttackPlayer);
}

void Granny::Awake() {
    engine::ClaimFirstInstance(instance, this);
    // The manager may wake after her; Manager() looks again, and complains, when she needs it.
    if (!player) player = Cat();
    if (!gameManager) gameManager = GameManagerCat::instance;
    if (!gameManager) gameManager = world().FindObjectOfType<GameManagerCat>();
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!agent)
        engine::Log::Warning("Granny: \"" + gameObject().Path() + "\" has no NavMeshAgent; she cannot move");
    SetAgentSpeed(kWanderSpeed);
    // No wander point yet: where she stands, so a first point the mesh cannot supply sends her nowhere.
    runawayDestination = transform().position();
}

void Granny::OnDisable() {
    runawayDestination = transform().position();
}

void Granny::Update() {
    if (!StartMove || !Isplaying) return;
    const float dt = world().time().deltaTime;
    time += dt;
    if (FollowPlayer) {
        ChaseStep(dt);
        return;
    }
    if (glm::distance(transform().position(), runawayDestination) < extras::kWanderArriveDistance ||
        time >= extras::kWanderTimeout) {
        time = 0;
        MovingtheObjectRandomly();
    }
}

void Granny::ChaseStep(float dt) {
    PlayerDetectionCat* cat = Cat();
    if (!cat) {
        engine::Log::WarnOnce("Granny.NoCat", "Granny: no PlayerDetectionCat in the scene; she cannot chase");
        return;
    }
    const glm::vec3 catPosition = cat->transform().position();
    game::TurnTowards(transform(), catPosition, kChaseTurnRate * dt);
    const float distance = glm::distance(transform().position(), catPosition);
    // A give-up goes on to the last step: she walks on to where the cat was, now at wander speed.
    if (distance > kGiveUpDistance) StopFollowPlayer();
    if (distance < kCatchDistance) {
        AttackPlayer();
        return;
    }
    if (AgentEnabled()) SendAgent(catPosition);
}

void Granny::MovingtheObjectRandomly() {
    if (!gameObject().activeInHierarchy()) return;
    glm::vec3 point;
    if (game::SampleWanderPoint(world(), transform().position(), runawayDistance, point)) {
        runawayDestination = point;
    } else {
        engine::Log::WarnOnce("Granny.NoWanderPoint",
                              "Granny: no walkable point within " +
                                  engine::Format::Shortest(runawayDistance) +
                                  " m of her wander pick; she keeps her previous destination");
    }
    SetAgentStopped(false);
    if (AgentEnabled()) SendAgent(runawayDestination);
    SetMoveSpeed(kMoveWalk);
    SetAgentSpeed(kWanderSpeed);
    if (GameManagerCat* manager = Manager()) manager->FootStepsSound();
    game::TurnTowards(transform(), runawayDestination, lookingSpeed * world().time().deltaTime);
}

void Granny::StartFollow() {
    ChasingStatus(true);
    SetMoveSpeed(kMoveRun);
    SetAgentSpeed(kChaseSpeed);
    SetAgentStopped(false);
    FollowPlayer = true;
    ShowOneBat();
}

void Granny::StopFollowPlayer() {
    HideBats();
    ChasingStatus(false);
    FollowPlayer = false;
    time = 0;
    MovingtheObjectRandomly();
}

void Granny::AttackPlayer() {
    GameManagerCat* manager = Manager();
    if (manager) manager->DisableSteps();
    SetMoveSpeed(kMoveStand);
    SetAnimTrigger("Attack");
    if (manager) {
        manager->PlayBtnSound(manager->CatDie);
        manager->FailGame();
        // A lost run must not later count as a survived chase while the fail panel shows.
        manager->survival = false;
    }
    SetAgentEnabled(false);
    ChasingStatus(false);
    Isplaying = false;
}

void Granny::GrannyFollow(bool special) {
    if (special)
        PlaySpecialHit();
    else
        PlayHit();
    AngryReaction();
    StartSurvival();
    // A hit while she already stands (an earlier hit's stun or an effect) schedules nothing new.
    if (!AgentStopped()) {
        SetAgentStopped(true);
        Invoke("StartFollow", kHitStun);
    }
}

void Granny::PlayHit() {
    if (!game::Required(HitParticles, *this, "HitParticles", "the hit shows no effect")) return;
    if (HitParticles->activeSelf()) {
        HitParticles->SetActive(false);
        CancelInvoke("DisableHit");
    }
    HitParticles->SetActive(true);
    Invoke("DisableHit", kHitEffectSeconds);
}

void Granny::PlaySpecialHit() {
    if (!game::Required(SpecialHit, *this, "SpecialHit", "the hit shows no effect")) return;
    if (SpecialHit->activeSelf()) {
        SpecialHit->SetActive(false);
        CancelInvoke("DisableSpecialHit");
    }
    SpecialHit->SetActive(true);
    Invoke("DisableSpecialHit", kHitEffectSeconds);
}

void Granny::DisableHit() {
    if (HitParticles) HitParticles->SetActive(false);
}

void Granny::DisableSpecialHit() {
    if (SpecialHit) SpecialHit->SetActive(false);
}

void Granny::PunchHit() {
    if (GameManagerCat* manager = Manager()) manager->AngryFemaleSound();
    if (game::Required(SpecialHit, *this, "SpecialHit", "the hit shows no effect")) {
        if (SpecialHit->activeSelf()) {
            SpecialHit->SetActive(false);
            CancelInvoke("DisableSpecialHit");
        }
        SpecialHit->SetActive(true);
    }
    StartSurvival();
    if (!AgentStopped()) {
        SetAgentStopped(true);
        Invoke("StartFollow", kPunchStun);
    }
    ShowTutorialMessage();
    Invoke("DisableSpecialHit", kPunchEffectSeconds);
}

void Granny::ShowEffect(bool show) {
    if (show) {
        SetAgentStopped(true);
        SetMoveSpeed(kMoveStand);
        return;
    }
    AngryReaction();
    Invoke("StartFollow", kEffectStun);
    StartSurvival();
    ShowTutorialMessage();
}

void Granny::AngryReaction() {
    SetAnimTrigger("AngryPointingGesture");
    if (GameManagerCat* manager = Manager()) manager->AngryFemaleSound();
}

void Granny::SetGrannyState(bool en) {
    StartMove = en;
    SetAgentEnabled(en);
    if (en) MovingtheObjectRandomly();
}

void Granny::GrannyMoveStart() {
    if (StartMove) return;
    MovingtheObjectRandomly();
    StartMove = true;
}

void Granny::ChasingStatus(bool en) {
    if (chasingSound) chasingSound->SetActive(en);
    // The video pick-ups hide while she chases.
    if (GameManagerCat* manager = Manager())
        if (manager->EnvVideoPickups) manager->EnvVideoPickups->SetActive(!en);
}

void Granny::StartSurvival() {
    GameManagerCat* manager = Manager();
    if (!manager) return;
    manager->survival = true;
    manager->SurvivalTime = GameManagerCat::kSurvivalSeconds;
}

void Granny::ShowTutorialMessage() {
    if (Tutorial* tutorial = Tutorial::instance.Get()) tutorial->ShowMsg(kRunAwayMessage);
}

void Granny::HideBats() {
    for (const engine::Ref<engine::GameObject>& bat : bats)
        if (bat) bat->SetActive(false);
}

void Granny::ShowOneBat() {
    HideBats();
    if (bats.empty()) {
        engine::Log::WarnOnce("Granny.NoBats", "Granny: the bats list is empty; she chases without a weapon");
        return;
    }
    const int pick = world().random().Range(0, int(bats.size()));
    if (bats[size_t(pick)]) bats[size_t(pick)]->SetActive(true);
}

GameManagerCat* Granny::Manager() {
    if (!gameManager) gameManager.Reset(extras::Manager(world(), kTypeName));
    return gameManager.Get();
}

PlayerDetectionCat* Granny::Cat() {
    if (!player) player = PlayerDetectionCat::instance;
    if (!player) player = world().FindObjectOfType<PlayerDetectionCat>();
    return player.Get();
}

bool Granny::AgentEnabled() const {
    return agent && agent->isActiveAndEnabled();
}

bool Granny::AgentStopped() const {
    return agent && agent->isStopped;
}

void Granny::SetAgentStopped(bool stopped) {
    if (agent) agent->isStopped = stopped;
}

void Granny::SetAgentEnabled(bool enabled) {
    if (agent) agent->SetEnabled(enabled);
}

void Granny::SetAgentSpeed(float speed) {
    if (agent) agent->speed = speed;
}

void Granny::SendAgent(const glm::vec3& destination) {
    agent->SetDestination(destination);
}

void Granny::SetMoveSpeed(float value) {
    if (engine::Animator* anim = game::Required(animator, *this, "animator", kAnimationKept))
        anim->SetFloat(kMoveSpeed, value);
}

void Granny::SetAnimTrigger(std::string_view trigger) {
    if (engine::Animator* anim = game::Required(animator, *this, "animator", kAnimationKept))
        anim->SetTrigger(trigger);
}

}  // namespace GrannyCat
