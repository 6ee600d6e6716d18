/*
 * Runs a loop of walking and resting. MovingtheObjectRandomly picks a point and starts the walk,
 * Update ends it on arrival or timeout, and a delayed Invoke picks again. StartMove marks the
 * walking half and time measures it. Collisions and triggers share one path, which leads to the
 * cry without interrupting the walk.
 */
#include "game/cat/Baby.h"

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/ItemCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/shell/Required.h"
#include "game/shell/Wander.h"

namespace GrannyCat {

namespace {
constexpr std::string_view kWho = "Baby";
}

void Baby::Reflect(engine::TypeBuilder<Baby>& t) {
    t.Field("player", &Baby::player)
        .Field("gameManager", &Baby::gameManager)
        .Field("animator", &Baby::animator)
        .Field("agent", &Baby::agent)
        .Field("runawayDestination", &Baby::runawayDestination)
        .Field("runawayDistance", &Baby::runawayDistance)
        .Field("lookingSpeed", &Baby::lookingSpeed)
        .Field("time", &Baby::time)
        .Field("StartMove", &Baby::StartMove);
    t.Op("MovingtheObjectRandomly", &Baby::MovingtheObjectRandomly).Op("AngryReaction", &Baby::AngryReaction);
}

void Baby::Awake() {
    engine::ClaimFirstInstance(instance, this);
}

void Baby::Start() {
    // Links already set are kept; the lookups fill in just the empty ones.
    if (!player) player = PlayerDetectionCat::instance;
    if (!gameManager) gameManager.Reset(extras::Manager(world(), kWho));
    agent.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
    if (!agent)
        extras::WarnOnce(kWho, "agent",
                         "\"" + gameObject().Path() + "\" has no NavMeshAgent; it cannot walk");
    // If the first pick fails, the baby's destination is where it stands, not whatever the field
    // held before.
    runawayDestination = transform().position();
    MovingtheObjectRandomly();
}

void Baby::MovingtheObjectRandomly() {
    time = 0;
    glm::vec3 point;
    // On failure the old destination stays and the walk still starts, so the cycle goes on and
    // another pick follows after the rest.
    if (game::SampleWanderPoint(world(), transform().position(), runawayDistance, point))
        runawayDestination = point;
    else
        extras::WarnOnce(kWho, "NoWanderPoint",
                         "no walkable point within " + engine::Format::Shortest(runawayDistance) +
                             " m of its wander pick; it keeps its previous destination");
    if (engine::NavMeshAgent* a = agent.Get()) {
        // Undoes the stop that Update set at the end of the last walk.
        a->isStopped = false;
        if (a->isActiveAndEnabled()) a->SetDestination(runawayDestination);
    }
    if (engine::Animator* anim = animator.Get()) anim->SetTrigger("readyToRun");
    SetWalk(true);
    StartMove = true;
    if (GameManagerCat* manager = gameManager.Get()) manager->FootStepsSound();
    // Happens once per pick, not per frame: with lookingSpeed 5 and a 0.02 s frame the amount is
    // 0.1.
    game::TurnTowards(transform(), runawayDestination, lookingSpeed * world().time().deltaTime);
}

void Baby::Update() {
    // While resting this returns early, so the Invoke below is queued once per walk.
    if (!StartMove) return;
    time += world().time().deltaTime;
    // The timeout ends a walk whose point cannot be reached, such as one behind an obstacle;
    // without it the baby would push on forever.
    if (glm::distance(transform().position(), runawayDestination) < extras::kWanderArriveDistance ||
        time >= extras::kWanderTimeout) {
        StartMove = false;
        if (engine::NavMeshAgent* a = agent.Get()) a->isStopped = true;
        SetWalk(false);
        // The string repeats the Op name registered in Reflect, so a rename has to change both.
        Invoke("MovingtheObjectRandomly", kRestSeconds);
    }
}

void Baby::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) HitBy(*collision.gameObject);
}

void Baby::OnTriggerEnter(engine::Collider& other) {
    HitBy(other.gameObject());
}

void Baby::HitBy(engine::GameObject& other) {
    // The tag test comes first, so touching floors or furniture does not log a missing ItemCat.
    if (!other.CompareTag("Item") && !other.CompareTag("Ball")) return;
    // Searched up the parents because the collider that touched may sit on a child of the item.
    const ItemCat* item = other.GetComponentInParent<ItemCat>();
    if (!item) {
        extras::WarnOnce(kWho, "NoItem." + other.Path(),
                         "\"" + other.Path() + "\" is tagged " + other.tag() + " but has no ItemCat; no cry");
        return;
    }
    // An item whose attack flag is off can touch the baby without a cry.
    if (item->attack) AngryReaction();
}

void Baby::AngryReaction() {
    // Looks the manager up again when the link is empty, so a cry still works if none was found at
    // the start.
    if (GameManagerCat* manager = gameManager ? gameManager.Get() : extras::Manager(world(), kWho))
        manager->AngryFemaleSound();
}

void Baby::SetWalk(bool walking) {
    if (engine::Animator* anim = game::Required(animator, *this, "animator", "its walk is not animated"))
        anim->SetBool("isWalk", walking);
}

}  // namespace GrannyCat
