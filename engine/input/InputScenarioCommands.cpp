#include "engine/input/InputScenarioCommands.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/scenario/Scenario.h"

namespace engine {

namespace {

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Numbers from tokens `first`.. `first + count - 1`; false when any is missing or not a number.
bool Numbers(const ScenarioLine& line, size_t first, size_t count, float* out) {
    if (line.tokens.size() != first + count) return false;
    for (size_t i = 0; i < count; ++i) {
        Value v = TokenValue(line.tokens[first + i]);
        if (!v.IsNumber() || !std::isfinite(v.AsNumber())) return false;
        out[i] = float(v.AsNumber());
    }
    return true;
}

InputSystem& Input(ScenarioRunner& runner) {
    return runner.world().GetSystem<InputSystem>();
}

bool MoveCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v)) return Fail(error, "usage: move X Y (each -1..1)");
    Input(runner).Move(v[0], v[1]);
    return true;
}

bool AxisCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[1];
    if (line.tokens.size() != 3 || !Numbers(line, 2, 1, v)) return Fail(error, "usage: axis NAME VALUE");
    Input(runner).SetAxis(line.tokens[1].text, v[0]);
    return true;
}

bool LookCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v)) return Fail(error, "usage: look DX DY");
    Input(runner).Look(v[0], v[1]);
    return true;
}

bool KeyCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() != 3) return Fail(error, "usage: key NAME down|up|press");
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
    if (line.tokens.size() != 4 || !Numbers(line, 2, 2, v)) return Fail(error, "usage: stick PATH X Y");
    auto* stick = dynamic_cast<Joystick*>(runner.ResolveComponent(line.tokens[1].text, "Joystick", error));
    if (!stick) return false;
    if (!stick->isActiveAndEnabled())
        return Fail(error, "the stick at \"" + line.tokens[1].text + "\" is hidden or disabled");
    stick->SetValue(glm::vec2(v[0], v[1]));
    return true;
}

bool TapScreenCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v)) return Fail(error, "usage: tapscreen X Y (pixels from the bottom-left)");
    InputSystem& input = Input(runner);
    if (!input.HasRayCaster())
        return Fail(error, "no ray cast hook: taps on colliders need the physics module");
    if (!input.TapScreen(glm::vec2(v[0], v[1])))
        return Fail(error, "the tap hit nothing active (or there is no main camera)");
    return true;
}

bool HoldCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    if (t.size() != 3 || (t[2].text != "down" && t[2].text != "up"))
        return Fail(error, "usage: hold PATH down|up");
    auto* button = dynamic_cast<HoldButton*>(runner.ResolveComponent(t[1].text, "HoldButton", error));
    if (!button) return false;
    if (!button->SetHeld(t[2].text == "down"))
        return Fail(error,
                    "the hold button at \"" + t[1].text + "\" is hidden, disabled or not interactable");
    return true;
}

}  // namespace

void RegisterInputScenarioCommands() {
    ScenarioRunner::AddCommand("move", MoveCommand);
    ScenarioRunner::AddCommand("axis", AxisCommand);
    ScenarioRunner::AddCommand("look", LookCommand);
    ScenarioRunner::AddCommand("key", KeyCommand);
    ScenarioRunner::AddCommand("stick", StickCommand);
    ScenarioRunner::AddCommand("tapscreen", TapScreenCommand);
    ScenarioRunner::AddCommand("hold", HoldCommand);
}

}  // namespace engine
