// ModalPanel: marks a UI panel that asks the player to answer it (a pop-up, a pause or fail panel).
// While one shows:
// - its whole rectangle takes the clicks that land on it, so nothing behind it is pressed, as on a
//   phone;
// - it is drawn above the rest of the UI, and only one is drawn at a time (the highest `priority`,
//   the last in tree order among equals): a notice or offer that opens while the pause or fail panel
//   is up waits, hidden, until that closes;
// - the desktop frees the mouse pointer (when `takesPointer`), and Enter or Space press its main
//   button.
// The game shows and hides panels as before; this component only says how the front end presents them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class Button;

class ModalPanel : public Component {
public:
    static constexpr std::string_view kTypeName = "ModalPanel";

    int priority = 0;          // banners -1, pop-ups 0, offers 1, pause, settings and fail panels 2
    bool takesPointer = true;  // false for a notice with nothing to press
    std::string mainButton;    // a child path under the panel; empty: its first pressable button

    // Its pressable main button, or null.
    Button* MainButton() const;

    // The showing panel the player answers now: the highest priority, the last in tree order among
    // equals. Null when none shows. `scratch` is reused between calls.
    static ModalPanel* Top(const World& world, std::vector<ModalPanel*>& scratch, bool pointerOnly = false);

    static void Reflect(TypeBuilder<ModalPanel>& t);
};

void RegisterModalPanel();

}  // namespace engine
