// Controls: the desktop's one table of keys and mouse actions, and how each reaches the game. Keys that
// the game reads itself go to the input layer under their names ("Space", "E", "F", "Escape"); the
// actions the cat takes through its on-screen buttons (pick, throw, push, settings) press the visible,
// pressable button bound to that operation, so a key does exactly what a tap on the button would, and
// nothing while the button is hidden. Movement keys hold the input's movement axes; the mouse looks.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

enum class Action {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Jump,
    Throw,
    Pick,
    Push,
    Settings,
    GameKey,  // a key only the game reads (the character controller's jetpack, slow fall, carry, turns)
    TogglePointer,
    ToggleSound,
    ToggleFrameTime,
    ToggleNetwork,  // simulated connectivity, so the offline rules can be seen
    Fullscreen,
    Screenshot,
    SaveRecording,  // the session so far as a scenario file
    Quit,
};

struct Control {
    Action action;
    SDL_Keycode key;        // SDLK_UNKNOWN: the left mouse button
    SDL_Keycode otherKey;   // a second key, or SDLK_UNKNOWN
    const char* inputKey;   // the input layer's key name, or null
    const char* buttonOps;  // the operations of the on-screen buttons it presses, best first; or null
    const char* keysText;   // for the help line
    const char* what;
};

// The table, in help-line order.
std::span<const Control> Controls();
// The control of a key, or null.
const Control* FindControl(SDL_Keycode key);
// The kinds of scene the controls bar speaks for.
enum class HelpScene {
    Menu,             // the pointer is free: the keys only
    Play,             // the cat and chef scenes: the mouse's state, the keys and how the chase works
    ControllerLevel,  // the platform level: the mouse's state, the keys and the level's own keys
};
// The controls bar's items in order ("WASD move", "mouse look", ...), each kept whole when the bar wraps.
const std::vector<const char*>& HelpItems(HelpScene scene, bool captured);

// Presses the first visible, pressable button bound to one of `ops` (a space-separated list, best
// first). For "SettingStatus" the open and close buttons are told apart by their argument, so the key
// opens a closed panel and closes an open one; `opened` (when given) tells which it was. False when no
// such button shows. `beforePress` (when given) is told of the button just before it is pressed.
bool PressButtonFor(engine::World& world, std::string_view ops, bool* opened = nullptr,
                    const std::function<void(engine::Button&)>& beforePress = {});
// The visible settings button: the open panel's close button when it shows (`opened` false), else
// the one that opens it (`opened` true); null when the scene has neither.
engine::Button* FindSettingsButton(engine::World& world, bool* opened = nullptr);

}  // namespace app
