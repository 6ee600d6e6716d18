/*
 * Forwards the agent's calls to its world's NavSystem, which as a friend keeps the agent's private
 * path state. Enabling and disabling the component add it to that system and take it out.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("isStopped", &NavMeshAgent::isStopped);
    t.Op("ResetPath", &NavMeshAgent::ResetPath);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    return NavSystem::Of(world()).SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    NavSystem::Of(world()).ResetPath(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    return NavSystem::Of(world()).Warp(*this, position);
}

glm::vec3 NavMeshAgent::destination() const {
    // destination_ counts only while hasPath_ is set; otherwise the object's own position is the
    // answer.
    return hasPath_ ? destination_ : transform().position();
}

void NavMeshAgent::OnEnable() {
    NavSystem::Of(world()).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // In a world without a NavSystem there is nothing to leave.
    if (NavSystem* nav = world().FindSystem<NavSystem>()) nav->RemoveAgent(*this);
}

}  // namespace engine
