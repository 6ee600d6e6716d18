/*
 * Puts two lists of objects in opposite states according to one stored integer. It runs at scene
 * start and again whenever the bound operation is called; nothing here watches the store.
 */
#include "game/shell/PrefSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void PrefSwitch::Reflect(engine::TypeBuilder<PrefSwitch>& t) {
    t.Field("key", &PrefSwitch::key)
        .Field("minValue", &PrefSwitch::minValue)
        .Field("maxValue", &PrefSwitch::maxValue)
        .Field("inRange", &PrefSwitch::inRange)
        .Field("outOfRange", &PrefSwitch::outOfRange)
        .Op("Apply", &PrefSwitch::Apply);
}

void PrefSwitch::Start() {
    Apply();
}

void PrefSwitch::Apply() {
    if (key.empty()) {
        engine::Log::WarnOnce("PrefSwitch.key:" + gameObject().Path(),
                              "PrefSwitch on \"" + gameObject().Path() + "\": no key; nothing switched");
        return;
    }
    const int value = world().prefs().GetInt(key, 0);
    // Both ends count: with minValue 2, a stored 2 is in range and 1 is not.
    const bool in = value >= minValue && value <= maxValue;
    // Unset references are skipped.
    for (const auto& o : inRange)
        if (engine::GameObject* g = o.Get()) g->SetActive(in);
    for (const auto& o : outOfRange)
        if (engine::GameObject* g = o.Get()) g->SetActive(!in);
}

}  // namespace game
