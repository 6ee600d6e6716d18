/*
 * Generates the random numbers and builds ranges, floats and points from them. Everything here
 * draws through NextU32, so results depend on the seed and on the number and order of earlier
 * draws; adding or removing a draw shifts all later ones.
 */
#include "engine/services/Random.h"

#include <cmath>

namespace engine {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period. The shift drops the
    // seed's top bit, but the XOR below still brings it into the state.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

// An empty range uses no draw. For a span of 6, limit is 2^32 mod 6 = 4, so draws 0 to 3 are
// repeated and the remaining 4294967292 values split evenly into six.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint32_t span = uint32_t(int64_t(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    uint32_t limit = uint32_t(-span) % span;
    uint32_t r;
    do r = NextU32();
    while (r < limit);
    return minInclusive + int(r % span);
}

float Random::Value01() {
    // A float holds 24-bit integers exactly, and dividing by the largest of them makes both 0 and
    // 1 reachable.
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value01();
}

// Draws points in the enclosing cube until one falls inside the sphere. About 52% do, so the
// number of draws used varies from call to call.
glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = glm::length(p);
        // Points very near the centre are drawn again, because dividing by a tiny length would be
        // inaccurate or divide by zero.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace engine
