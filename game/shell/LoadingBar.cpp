#include "game/shell/LoadingBar.h"

#include <algorithm>

#include "engine/core/Format.h"

namespace game {

void LoadingBar::Reset(engine::Image* bar) {
    fill_ = 0;
    if (bar) bar->SetFillAmount(0);
}

void LoadingBar::Advance(float dt, engine::Image* bar, engine::Text* text) {
    if (IsFull()) return;
    fill_ += double(dt) * kFillPerSecond;
    // Full as soon as the image would show it full: a float fill rounds up before the double does.
    if (fill_ >= 1.0 - kFullSlack || float(fill_) >= 1.0f) fill_ = 1.0;
    fill_ = std::max(fill_, 0.0);
    if (bar) bar->SetFillAmount(float(fill_));
    if (text) text->text = engine::Format::F0(float(fill_ * 100.0)) + "%";
}

}  // namespace game
