/*
 * Drives two animation layers by weight to show carrying and throwing, and steers a follower
 * toward a tagged target. In CarrySystem, lowering the carry layer is what releases the box:
 * DisableCarryLayer schedules therow, which calls the mouse manager and then drops the layer. The
 * throw pose is separate, raised by throw_ and lowered by done on a timer. AIFollowMouse looks up
 * its target once in Start and then decides each frame whether to chase or stop.
 */
#include "game/chef/CarrySystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chef/MouseManager.h"

namespace ChefMouse {

void CarrySystem::Reflect(engine::TypeBuilder<CarrySystem>& t) {
    t.Field("animator", &CarrySystem::animator);
    t.Op("EnableCarryLayer", &CarrySystem::EnableCarryLayer)
        .Op("DisableCarryLayer", &CarrySystem::DisableCarryLayer)
        .Op("therow", &CarrySystem::therow)
        .Op("throw_", &CarrySystem::throw_)
        .Op("done", &CarrySystem::done);
}

void CarrySystem::Awake() {
    engine::ClaimFirstInstance(instance, this);
}

void CarrySystem::Start() {
    animator.Reset(gameObject().GetComponent<engine::Animator>());
    // Start from a lowered throw pose, whatever weight the animator was set up with.
    SetLayer("Gulati", 0);
}

void CarrySystem::EnableCarryLayer() {
    SetLayer("Hands", 1);
}

void CarrySystem::DisableCarryLayer() {
    // Goes through the timer by name even with a delay of 0, rather than calling therow directly.
    Invoke("therow", 0);
}

void CarrySystem::therow() {
    // Without a mouse manager nothing is thrown, but the hands are still lowered.
    if (MouseManager* mouse = MouseManager::instance.Get()) mouse->ThrowBox();
    SetLayer("Hands", 0);
}

void CarrySystem::throw_() {
    engine::Animator* anim = animator.Get();
    // Leaves before scheduling done when there is no pose to lower again.
    if (!anim || anim->GetLayerIndex("Gulati") < 0) return;
    anim->SetLayerWeight(anim->GetLayerIndex("Gulati"), 1);
    Invoke("done", kThrowPoseSeconds);
}

void CarrySystem::done() {
    SetLayer("Gulati", 0);
    CancelInvoke();
}

void CarrySystem::SetLayer(std::string_view layer, float weight) {
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    const int index = anim->GetLayerIndex(layer);
    // A negative index means the animator has no layer of that name.
    if (index >= 0) anim->SetLayerWeight(index, weight);
}

void AIFollowMouse::Reflect(engine::TypeBuilder<AIFollowMouse>& t) {
    t.Field("detectionRange", &AIFollowMouse::detectionRange)
        .Field("mouseTag", &AIFollowMouse::mouseTag)
        .Field("agent", &AIFollowMouse::agent)
        .Field("mouseTransform", &AIFollowMouse::mouseTransform);
}

void AIFollowMouse::Start() {
    agent.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
    engine::GameObject* target = world().FindWithTag(mouseTag);
    if (!target) {
        engine::Log::Warning("Mouse object not found. Make sure it has the tag: " + mouseTag);
        // With no target stored, Update returns early on every frame.
        return;
    }
    mouseTransform.Reset(&target->transform());
}

void AIFollowMouse::Update() {
    engine::Transform* target = mouseTransform.Get();
    engine::NavMeshAgent* follower = agent.Get();
    if (!target || !follower || !follower->isActiveAndEnabled()) return;
    // The limit is inclusive: with the default range of 5, a target exactly 5 m away is still
    // followed. The destination is renewed each frame because the target moves; beyond the range
    // the path is dropped so the agent does not walk on to the last point.
    if (glm::distance(transform().position(), target->position()) <= detectionRange)
        follower->SetDestination(target->position());
    else
        follower->ResetPath();
}

}  // namespace ChefMouse
