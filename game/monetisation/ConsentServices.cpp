/*
 * Connects the consent service to the rest of the world. The constructor gives it one callback
 * that reads the saved answer and one that writes it, and the frame hook then drives it.
 */
#include "game/monetisation/ConsentServices.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/monetisation/ConsentPrefs.h"

namespace game {

ConsentServices::ConsentServices(engine::World& world) : engine::WorldSystem(world) {
    engine::World* w = &world;
    service_.SetStorage(
        [w] {
            const int stored = w->prefs().GetInt(kConsentFormAnswerPref, 0);
            if (stored == int(engine::ConsentAnswer::Accepted)) return engine::ConsentAnswer::Accepted;
            if (stored == int(engine::ConsentAnswer::Declined)) return engine::ConsentAnswer::Declined;
            // Zero is the ordinary unanswered state and passes silently; a stored 3, say, is
            // warned about once and also counts as unanswered.
            if (stored != 0)
                engine::Log::WarnOnce("ConsentServices.answer",
                                      "ConsentServices: stored consent answer " + std::to_string(stored) +
                                          " is not 0, 1 or 2; the form is asked again");
            return engine::ConsentAnswer::None;
        },
        [w](engine::ConsentAnswer answer) { w->prefs().SetInt(kConsentFormAnswerPref, int(answer)); });
}

void ConsentServices::OnFrameBegin() {
    // Set before Pump, so that answers delivered in this frame go by the current connection state.
    service_.SetReachable(world().device().IsOnline());
    service_.Pump();
}

}  // namespace game
