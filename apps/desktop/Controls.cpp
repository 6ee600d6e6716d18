#include "apps/desktop/Controls.h"

#include <array>
#include <iterator>
#include <sstream>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

// Throw, pick and push follow the cat's buttons: the gun's fire and the glove's punch replace the
// throw while a skill is armed. In the chef scenes the throw button lowers the carrying layer (which
// throws) and F feeds a kitten while its feed button shows.
constexpr std::array kControls = {
    Control{Action::MoveForward, SDLK_w, SDLK_UP, nullptr, nullptr, "W/Up", "forward"},
    Control{Action::MoveBack, SDLK_s, SDLK_DOWN, nullptr, nullptr, "S/Down", "back"},
    Control{Action::MoveLeft, SDLK_a, SDLK_LEFT, nullptr, nullptr, "A/Left", "left"},
    Control{Action::MoveRight, SDLK_d, SDLK_RIGHT, nullptr, nullptr, "D/Right", "right"},
    Control{Action::Jump, SDLK_SPACE, SDLK_UNKNOWN, "Space", nullptr, "Space", "jump"},
    Control{Action::Throw, SDLK_UNKNOWN, SDLK_UNKNOWN, nullptr,
            "ThrowBox FireGun AttackPunchBtn DisableCarryLayer", "Left click", "throw"},
    Control{Action::Pick, SDLK_e, SDLK_UNKNOWN, "E", "PikBox PikSpecialItem ExitfromCar", "E",
            "pick up / get out of the car"},
    Control{Action::Push, SDLK_f, SDLK_UNKNOWN, "F", "AttackCat FeedChild", "F", "push / feed"},
    Control{Action::Settings, SDLK_ESCAPE, SDLK_UNKNOWN, "Escape", "SettingStatus", "Esc", "settings"},
    Control{Action::GameKey, SDLK_x, SDLK_UNKNOWN, "X", nullptr, "X", "jetpack (held)"},
    Control{Action::GameKey, SDLK_r, SDLK_UNKNOWN, "R", nullptr, "R", "slow fall"},
    Control{Action::GameKey, SDLK_k, SDLK_UNKNOWN, "K", nullptr, "K", "carry/drop"},
    Control{Action::TogglePointer, SDLK_TAB, SDLK_UNKNOWN, nullptr, nullptr, "Tab", "free/capture the mouse"},
    Control{Action::ToggleSound, SDLK_m, SDLK_UNKNOWN, nullptr, nullptr, "M", "sounds on/off"},
    Control{Action::ToggleFrameTime, SDLK_F3, SDLK_UNKNOWN, nullptr, nullptr, "F3", "frame time"},
    Control{Action::ToggleNetwork, SDLK_n, SDLK_UNKNOWN, nullptr, nullptr, "N", "network on/off (simulated)"},
    Control{Action::Fullscreen, SDLK_F11, SDLK_UNKNOWN, nullptr, nullptr, "F11/Alt+Enter", "fullscreen"},
    Control{Action::Screenshot, SDLK_F12, SDLK_UNKNOWN, nullptr, nullptr, "F12", "screenshot"},
    Control{Action::SaveRecording, SDLK_F9, SDLK_UNKNOWN, nullptr, nullptr, "F9",
            "save the session as a scenario"},
    // Q alone is also the controller level's camera turn (with E); Ctrl+Q quits.
    Control{Action::Quit, SDLK_q, SDLK_UNKNOWN, "Q", nullptr, "Ctrl+Q", "quit"},
};

bool HasOp(const engine::Button& button, std::string_view op, int wantArg) {
    for (const engine::UiCall& call : button.onClick) {
        if (call.op != op) continue;
        if (wantArg < 0) return true;
        if (call.args.empty()) continue;
        // The cat's settings buttons pass true or false, the chef's 1 or 0.
        const engine::Value& arg = call.args[0];
        if (arg.IsBool() && arg.AsBool() == (wantArg == 1)) return true;
        if (arg.IsInt() && (arg.AsInt() != 0) == (wantArg == 1)) return true;
    }
    return false;
}

engine::Button* FindButton(engine::World& world, std::string_view op, int wantArg) {
    static std::vector<engine::Button*> buttons;  // reused: the desktop asks every frame
    buttons.clear();
    world.FindObjectsOfType<engine::Button>(buttons);
    for (engine::Button* b : buttons)
        if (b->isActiveAndEnabled() && b->interactable && HasOp(*b, op, wantArg)) return b;
    return nullptr;
}

}  // namespace

std::span<const Control> Controls() {
    return kControls;
}

const Control* FindControl(SDL_Keycode key) {
    if (key == SDLK_UNKNOWN) return nullptr;
    for (const Control& c : kControls)
        if (c.key == key || c.otherKey == key) return &c;
    return nullptr;
}

const std::vector<const char*>& HelpItems(HelpScene scene, bool captured) {
    static const char* const kKeys[] = {
        "WASD move", "mouse look",         "click throw", "E pick up", "F push/feed",       "Space jump",
        "Enter OK",  "Esc pause/settings", "M sounds",    "N network", "F9 save recording", "F11 fullscreen",
    };
    // The opponent has no senses of her own: only a hit starts the chase.
    static const char* const kChaseTip =
        "Tip: the chase starts only with a hit. Then run and hide until the countdown ends.";
    static const char* const kControllerKeys = "Level: F dash, X jetpack, R slow fall, K carry, Q/E turn";
    static const char* const kLooking = "[Mouse: looking - Tab frees it]";
    static const char* const kFree = "[Mouse: free for clicking - Tab looks]";
    static std::vector<const char*> items;  // reused: the bar asks every frame
    items.clear();
    if (scene != HelpScene::Menu) items.push_back(captured ? kLooking : kFree);
    items.insert(items.end(), std::begin(kKeys), std::end(kKeys));
    if (scene == HelpScene::Play) items.push_back(kChaseTip);
    if (scene == HelpScene::ControllerLevel) items.push_back(kControllerKeys);
    return items;
}

engine::Button* FindSettingsButton(engine::World& world, bool* opened) {
    // The close button shows on the open panel; prefer it so the key toggles.
    engine::Button* button = FindButton(world, "SettingStatus", 0);
    if (opened) *opened = button == nullptr;
    return button ? button : FindButton(world, "SettingStatus", 1);
}

bool PressButtonFor(engine::World& world, std::string_view ops, bool* opened,
                    const std::function<void(engine::Button&)>& beforePress) {
    std::istringstream words{std::string(ops)};
    std::string op;
    while (words >> op) {
        engine::Button* button = nullptr;
        if (op == "SettingStatus") {
            button = FindSettingsButton(world, opened);
        } else {
            button = FindButton(world, op, -1);
        }
        if (!button) continue;
        if (beforePress) beforePress(*button);
        return button->Press();
    }
    return false;
}

}  // namespace app
