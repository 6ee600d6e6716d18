/*
 * Turns a given panel object on or off through one shared step that checks the reference before it
 * touches the active flag.
 */
#include "game/shell/PanelSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void PanelSwitch::Show(engine::GameObject* panel) {
    SetShown(panel, true);
}

void PanelSwitch::Hide(engine::GameObject* panel) {
    SetShown(panel, false);
}

void PanelSwitch::SetShown(engine::GameObject* panel, bool shown) {
    if (!panel) {
        engine::Log::Warning("PanelSwitch on " + gameObject().Path() +
                             ": no panel given; nothing shown or hidden");
        return;
    }
    panel->SetActive(shown);
}

// Buttons find the operations by these names, so a renamed string breaks its bindings.
void PanelSwitch::Reflect(engine::TypeBuilder<PanelSwitch>& t) {
    t.Op("Show", &PanelSwitch::Show).Op("Hide", &PanelSwitch::Hide);
}

}  // namespace game
