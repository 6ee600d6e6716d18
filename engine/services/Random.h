// Random: the one seeded source of randomness (PCG32). Every random draw of the simulation goes
// through the world's instance, so a seed and a frame time reproduce a run exactly.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    float Range(float min, float max);
    float Value01();  // [0, 1]
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::vec3 OnUnitSphere();

    // The generator's whole state, so a recording that starts mid-session can put it back.
    struct State {
        uint64_t state = 0;
        uint64_t inc = 0;
    };
    State GetState() const { return {state_, inc_}; }
    void SetState(State s) {
        state_ = s.state;
        inc_ = s.inc | 1u;  // PCG's increment is odd
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
