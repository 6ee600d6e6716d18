// CountdownTimer: a clock counting `startTime` down from each time it is enabled, shown as whole
// minutes and seconds, both rounded down, "mm:ss" (60 s reads 00:59 from its first frame; 75.5 s reads
// 01:15). At 0 the text reads 00:00 and every frame from then on logs "Timer Finished!".
#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

class CountdownTimer : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CountdownTimer";
    static void Reflect(engine::TypeBuilder<CountdownTimer>& t);

    float startTime = 60.0f;   // [Units: s]
    float currentTime = 0.0f;  // [Units: s] left
    engine::Ref<engine::Text> timerText;

    void OnEnable() override;
    void Update() override;

    void UpdateTimerUI();
    void TimerFinished();
};

// "{0:00}:{1:00}" of whole minutes and seconds, rounded down; negative times read 00:00.
void FormatMinutesSeconds(float seconds, char (&out)[16]);

}  // namespace ChefMouse
