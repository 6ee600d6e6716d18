// LoadingBar: the fill both loading screens share. It adds a fifth of the frame time every frame, so a
// bar runs from empty to full in 5 s of game time at any frame rate, and writes the percentage text.
// Progress is summed in double precision and counts as full within 1 µs of game time (the same rule
// as named timers), so float rounding never leaves the bar a frame short of full.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

namespace game {

class LoadingBar {
public:
    static constexpr double kFillPerSecond = 0.2;  // [Units: 1/s] 5 s from empty to full
    static constexpr double kFullSlack = 1e-6 * kFillPerSecond;

    // Empties the bar (and its image).
    void Reset(engine::Image* bar);
    bool IsFull() const { return fill_ >= 1.0; }
    // Adds `dt` of game time while the bar is not full; writes the image's fill and the "N%" text.
    void Advance(float dt, engine::Image* bar, engine::Text* text);
    float fill() const { return float(fill_); }

private:
    double fill_ = 0;
};

}  // namespace game
