/*
 * Switches the notice object on at a press and schedules its own Hide by name to switch it off
 * again; without a notice it only warns, once per object path.
 */
#include "game/shell/TimedNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void TimedNotice::Reflect(engine::TypeBuilder<TimedNotice>& t) {
    t.Field("notice", &TimedNotice::notice)
        .Field("seconds", &TimedNotice::seconds)
        .Op("Show", &TimedNotice::Show)
        .Op("Hide", &TimedNotice::Hide);
}

void TimedNotice::Show() {
    engine::GameObject* g = notice.Get();
    if (!g) {
        engine::Log::WarnOnce("TimedNotice.notice:" + gameObject().Path(),
                              "TimedNotice on \"" + gameObject().Path() + "\": no notice; nothing shown");
        return;
    }
    g->SetActive(true);
    // Drops the hide still pending from an earlier press: with 2 seconds and presses at 0 and 1.5,
    // the notice goes at 3.5, not at 2.
    CancelInvoke("Hide");
    Invoke("Hide", seconds);
}

void TimedNotice::Hide() {
    if (engine::GameObject* g = notice.Get()) g->SetActive(false);
}

}  // namespace game
