// Time: the clock the game reads. Game time runs at `timeScale` (0 pauses everything on game time:
// timers, sequences, tweens, physics); unscaled time always runs.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;                   // [Units: s] scaled; equals fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0;           // [Units: s]
    float timeScale = 1;                   // [Limit: >= 0]
    float fixedDeltaTime = 0.02f;          // [Units: s] physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // [Units: s] a longer frame is clamped (no physics spiral)
    double time = 0;                       // [Units: s] game time since the world began
    double unscaledTime = 0;
    int64_t frameCount = 0;
};

}  // namespace engine
