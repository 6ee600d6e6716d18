// PanelSwitch: shows and hides a panel from a button, for the menu and scene panels of both
// games (the skin chooser's open and close buttons, the chef scenes' close buttons). Buttons call component
// operations by name, and an object's own active flag is not one, so this carries it. Put it on any
// always-active object, such as the canvas.
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

class PanelSwitch : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PanelSwitch";

    void Show(engine::GameObject* panel);
    void Hide(engine::GameObject* panel);

    static void Reflect(engine::TypeBuilder<PanelSwitch>& t);

private:
    void SetShown(engine::GameObject* panel, bool shown);
};

}  // namespace game
