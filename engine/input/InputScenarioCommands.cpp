#include "engine/input/InputScenarioCommands.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/scenario/ScenarioCommands.h"

namespace engine {

namespace {

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Numbers from tokens `first`.. `first + count - 1` (the table has checked how many there are).
bool Numbers(const ScenarioLine& line, size_t first, size_t count, float* out, std::string& error,
             const char* what) {
    for (size_t i = 0; i < count; ++i) {
        double v;
        if (!ParseNumber(line.tokens[first + i].text, v, error, what)) return false;
        out[i] = float(v);
    }
    return true;
}

InputSystem& Input(ScenarioRunner& runner) {
    return runner.world().GetSystem<InputSystem>();
}

bool MoveCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "X Y")) return false;
    Input(runner).Move(v[0], v[1]);
    return true;
}

bool AxisCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[1];
    if (!Numbers(line, 2, 1, v, error, "VALUE")) return false;
    Input(runner).SetAxis(line.tokens[1].text, v[0]);
    return true;
}

bool LookCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "DX DY")) return false;
    Input(runner).Look(v[0], v[1]);
    return true;
}

bool KeyCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    KeyAction action;
    if (t[2].text == "down")
        action = KeyAction::Down;
    else if (t[2].text == "up")
        action = KeyAction::Up;
    else if (t[2].text == "press")
        action = KeyAction::Press;
    else
        return Fail(error, "usage: key NAME down|up|press (not \"" + t[2].text + "\")");
    Input(runner).Key(t[1].text, action);
    return true;
}

bool StickCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 2, 2, v, error, "X Y")) return false;
    auto* stick = dynamic_cast<Joystick*>(runner.ResolveComponent(line.tokens[1].text, "Joystick", error));
    if (!stick) return false;
    if (!stick->isActiveAndEnabled())
        return Fail(error, "the stick at \"" + line.tokens[1].text + "\" is hidden or disabled");
    stick->SetValue(glm::vec2(v[0], v[1]));
    return true;
}

bool TapScreenCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "X Y, pixels from the bottom-left")) return false;
    InputSystem& input = Input(runner);
    if (!input.HasRayCaster())
        return Fail(error, "no ray cast hook: taps on colliders need the physics module");
    if (!input.TapScreen(glm::vec2(v[0], v[1])))
        return Fail(error, "the tap hit nothing active (or there is no main camera)");
    return true;
}

bool HoldCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t[2].text != "down" && t[2].text != "up") return Fail(error, "usage: hold PATH down|up");
    auto* button = dynamic_cast<HoldButton*>(runner.ResolveComponent(t[1].text, "HoldButton", error));
    if (!button) return false;
    if (!button->SetHeld(t[2].text == "down"))
        return Fail(error,
                    "the hold button at \"" + t[1].text + "\" is hidden, disabled or not interactable");
    return true;
}

}  // namespace

void RegisterInputScenarioCommands() {
    static const bool once = [] {
        auto add = [](const char* name, const char* usage, const char* summary, int args,
                      ScenarioRunner::Handler handler) {
            ScenarioCommands::Add({name, usage, summary, args, args, std::move(handler), "Input commands"});
        };
        add("move", "move X Y", "hold the movement axes (move 0 0 lets go)", 2, MoveCommand);
        add("axis", "axis NAME VALUE", "hold any axis", 2, AxisCommand);
        add("look", "look DX DY", "one frame of look delta", 2, LookCommand);
        add("key", "key NAME down|up|press", "a key; press is down for one frame, then up", 2, KeyCommand);
        add("stick", "stick PATH X Y", "deflect an on-screen Joystick (fails when it is hidden)", 3,
            StickCommand);
        add("tapscreen", "tapscreen X Y",
            "tap through the main camera (fails without a ray cast hook or a hit)", 2, TapScreenCommand);
        add("hold", "hold PATH down|up",
            "press or let go of an on-screen HoldButton (fails when it is hidden)", 2, HoldCommand);
        return true;
    }();
    (void)once;
}

}  // namespace engine
