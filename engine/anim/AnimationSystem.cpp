/*
 * Keeps the list of enabled animators and advances each by the frame's scaled or unscaled time.
 * Animators add and remove themselves, possibly from an event fired inside the walk, so the list
 * must tolerate changes while it is being read.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::OnUpdate(float dt) {
    const Time& time = world().time();
    float unscaled = std::min(time.unscaledDeltaTime, time.maximumDeltaTime);
    walking_ = true;
    // Animators enabled by an event during the walk join the list and run from the next frame.
    size_t n = animators_.size();
    // Walked by index because an Add during the walk may reallocate the vector. An animator
    // removed and added again meanwhile gets a new place past n.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a) continue;
        float step = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt;
        if (step > 0) a->Advance(step);
    }
    walking_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end()) return;
    // Erasing here would shift later animators down and make the walk skip one.
    if (walking_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

int AnimationSystem::activeCount() const {
    return int(
        std::count_if(animators_.begin(), animators_.end(), [](const Animator* a) { return a != nullptr; }));
}

}  // namespace engine
