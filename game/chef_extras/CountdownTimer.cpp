/*
 * Counts a time down frame by frame and writes it to a text as minutes and seconds. OnEnable
 * refills currentTime, Update subtracts the frame time and redraws, and a frame that starts at 0
 * or below calls TimerFinished instead.
 */
#include "game/chef_extras/CountdownTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void FormatMinutesSeconds(float seconds, char (&out)[16]) {
    // NaN and infinity count as 0 here, and the cap on the next line keeps the cast to long long
    // in range.
    const double t = std::isfinite(seconds) ? std::max(double(seconds), 0.0) : 0.0;
    const long long minutes = (long long)std::floor(std::min(t, 1e15) / 60.0);
    const int secs = int(std::floor(std::fmod(t, 60.0)));
    std::snprintf(out, sizeof out, "%02lld:%02d", minutes, secs);
}

void CountdownTimer::Reflect(engine::TypeBuilder<CountdownTimer>& t) {
    using C = CountdownTimer;
    t.Field("startTime", &C::startTime)
        .Field("currentTime", &C::currentTime)
        .Field("timerText", &C::timerText);
    t.Op("UpdateTimerUI", &C::UpdateTimerUI).Op("TimerFinished", &C::TimerFinished);
}

void CountdownTimer::OnEnable() {
    currentTime = startTime;
}

void CountdownTimer::Update() {
    if (currentTime > 0.0f) {
        currentTime -= world().time().deltaTime;
        UpdateTimerUI();
        return;
    }
    // The last subtraction can overshoot below 0. The formatter has already shown that as 00:00;
    // here the field itself is brought back to 0.
    currentTime = 0.0f;
    TimerFinished();
}

void CountdownTimer::UpdateTimerUI() {
    engine::Text* text = game::Required(timerText, *this, "timerText", "the time is not shown");
    if (!text) return;
    char shown[16];
    FormatMinutesSeconds(currentTime, shown);
    text->text = shown;
}

void CountdownTimer::TimerFinished() {
    engine::Log::Info("Timer Finished!");
}

}  // namespace ChefMouse
