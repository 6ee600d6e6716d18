// PrefSwitch: shows the objects that match the saved progress each time a scene starts, so what the
// screen offers never disagrees with the store: `inRange` objects are shown and `outOfRange` ones
// hidden while the integer pref `key` lies in [minValue, maxValue], and the other way round otherwise.
// A menu's unlocked environments (after two quests), a bar's locked buttons, a play button naming the
// saved environment. Scene data only; no game rule reads it.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace game {

class PrefSwitch : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PrefSwitch";

    std::string key;   // an integer pref; absent reads 0
    int minValue = 0;  // [Limit: <= maxValue]
    int maxValue = INT_MAX;
    std::vector<engine::Ref<engine::GameObject>> inRange;     // shown while the value is in range
    std::vector<engine::Ref<engine::GameObject>> outOfRange;  // shown while it is not

    void Start() override;
    // Shows and hides by the stored value now (also a bindable operation).
    void Apply();

    static void Reflect(engine::TypeBuilder<PrefSwitch>& t);
};

}  // namespace game
