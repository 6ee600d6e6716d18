// AnimationSystem: advances every enabled, active Animator once a frame in OnUpdate, after the
// components' Update, due timers and timed sequences, and before LateUpdate (docs/anim.md).
#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    // After tweens and navigation agents (which may set animation parameters), before audio.
    static constexpr int kOrder = 200;

    explicit AnimationSystem(World& world) : WorldSystem(world) { animators_.reserve(64); }
    int Order() const override { return kOrder; }
    void OnUpdate(float dt) override;

    // Called by Animator on enable and disable.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    int activeCount() const;

private:
    // Removal while the list is walked (an event's operation disables an animator) leaves a hole
    // that is closed after the walk.
    std::vector<Animator*> animators_;
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace engine
