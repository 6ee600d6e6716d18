// Tween: a handle to one running tween, returned by the Tweens builders. Setters chain:
//     Tweens::FillAmount(world, bar, 1.0f, 5.0f).SetDelay(0.5f).OnComplete([this] { Done(); });
// A handle is a small value (copy it freely); it never keeps its tween alive and never dangles: once
// the tween has ended every setter is ignored. A default handle refers to no tween. A handle belongs
// to its world's TweenSystem and must not be used after the world is gone.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Lifetime;
class TweenSystem;

enum class TweenState : uint8_t {
    None,       // a default handle, or a tween refused because its target was missing
    Waiting,    // in its delay
    Running,    // moving its target
    Completed,  // reached its end value; the completion callback ran
    Killed,     // stopped early (by Kill, KillAll or its target's destruction); no callback
    Expired,    // ended, and its record was reused by a later tween: completed or killed is no longer known
};

class Tween {
public:
    Tween() = default;

    // [Units: s] [Limit: >= 0] Time before the tween starts; counts from its creation. Read-back of the
    // start value happens when the delay ends, as in the usual tween package.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Runs once, when the tween completes (never when it is killed). Replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);
    // Also kills the tween when `owner` is destroyed (a component whose callback this is, say).
    Tween& SetLink(const Lifetime& owner);

    // Stops the tween where it is (shakes take their offset back). With `complete` it jumps to its
    // end value and runs the callback instead.
    void Kill(bool complete = false);

    TweenState State() const;
    bool IsActive() const;  // waiting or running
    bool IsComplete() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    TweenSystem* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
