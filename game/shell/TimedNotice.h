// TimedNotice: shows a short notice from a button and hides it again after `seconds` of game time (a
// locked menu tile saying what unlocks it). A second press while it shows starts the time again. Put it
// on an always-active object; the notice is any object. Scene data only; no game rule reads it.
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

class TimedNotice : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TimedNotice";

    engine::Ref<engine::GameObject> notice;
    float seconds = 2.0f;  // [Units: s] [Limit: > 0] how long the notice stays

    void Show();
    void Hide();

    static void Reflect(engine::TypeBuilder<TimedNotice>& t);
};

}  // namespace game
