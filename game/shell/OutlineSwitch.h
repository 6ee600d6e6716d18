// OutlineSwitch: what the aim of both games lights on the item under the crosshair. The player's aim
// finds it on the item and calls OutlineEnable while it rests there and OutlineDisable when it moves
// off; the chef scenes' SetOutline is the one implementation (it drives the item's engine Outline).
#pragma once

#include "engine/core/Component.h"

namespace game {

class OutlineSwitch : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "OutlineSwitch";
    virtual void OutlineEnable() = 0;
    virtual void OutlineDisable() = 0;
};

}  // namespace game
