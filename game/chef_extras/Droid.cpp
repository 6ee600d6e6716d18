/*
 * Sends a navigation agent to one random point after another. Start fetches the agent and
 * schedules the first move, and Update asks for a new point on arrival or timeout.
 * MovingtheObjectRandomly samples the point into runawayDestination, hands it to the agent and has
 * Direction_Manager turn the transform towards it.
 */
#include "game/chef_extras/Droid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/shell/Required.h"
#include "game/shell/Wander.h"

namespace ChefMouse {

void Droid::Reflect(engine::TypeBuilder<Droid>& t) {
    using C = Droid;
    t.Field("runawayDestination", &C::runawayDestination)
        .Field("droidd", &C::droidd)
        .Field("runawayDistance", &C::runawayDistance)
        .Field("lookingSpeed", &C::lookingSpeed)
        .Field("time", &C::time);
    t.Op("MovingtheObjectRandomly", &C::MovingtheObjectRandomly)
        .Op("Direction_Manager", &C::Direction_Manager);
}

void Droid::Start() {
    // This replaces a reference set in the scene with the agent on the droid's own object. If
    // there is none, Start goes on quietly and the lookup through Required in
    // MovingtheObjectRandomly deals with it.
    droidd.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* agent = droidd.Get()) agent->speed = kSpeed;
    Invoke("MovingtheObjectRandomly", kFirstMoveDelay);
}

void Droid::Update() {
    time += world().time().deltaTime;
    if (glm::distance(transform().position(), runawayDestination) <= kArrivedWithin || time >= kGiveUpAfter) {
        // Cleared on arrival as well as on timeout, so a point picked here gets the full
        // kGiveUpAfter.
        time = 0.0f;
        MovingtheObjectRandomly();
    }
}

void Droid::MovingtheObjectRandomly() {
    if (!gameObject().activeInHierarchy()) return;
    RandomNavmeshPoints(transform().position(), runawayDistance, runawayDestination);
    if (engine::NavMeshAgent* agent = game::Required(droidd, *this, "droidd", "the droid stands still")) {
        agent->isStopped = false;
        // Only an active and enabled agent is given the destination; isStopped and speed are set
        // either way.
        if (agent->isActiveAndEnabled()) agent->SetDestination(runawayDestination);
        agent->speed = kSpeed;
    }
    Direction_Manager();
}

bool Droid::RandomNavmeshPoints(const glm::vec3& origin, float distance, glm::vec3& point) {
    return game::SampleWanderPoint(world(), origin, distance, point);
}

void Droid::Direction_Manager() {
    // TurnTowards skips a destination straight above or below (no horizontal direction).
    game::TurnTowards(transform(), runawayDestination, lookingSpeed * world().time().deltaTime);
}

}  // namespace ChefMouse
