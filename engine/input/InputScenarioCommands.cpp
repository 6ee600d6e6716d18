/*
 * Turns scenario lines into input. RegisterInputScenarioCommands puts the handlers into the shared
 * command table together with their argument counts, and the table checks those counts before a
 * handler runs, so handlers index tokens directly; token 0 is the command's name. A handler parses
 * its tokens, then drives the InputSystem or an on-screen component, and returns false with
 * `error` filled in when it can't. Keys, look and pointer moves wait for the start of the next
 * frame, while taps and drags reach their object during the command itself.
 */
#include "engine/input/InputScenarioCommands.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

// Returns false so that a handler can set the message and leave in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Numbers from tokens `first`.. `first + count - 1` (the table has checked how many there are).
bool Numbers(const ScenarioLine& line, size_t first, size_t count, float* out, std::string& error,
             const char* what) {
    for (size_t i = 0; i < count; ++i) {
        double v;
        // Stops at the first bad token and leaves the rest of `out` unset, so callers must not
        // read it after a failure.
        if (!ParseNumber(line.tokens[first + i].text, v, error, what)) return false;
        out[i] = float(v);
    }
    return true;
}

InputSystem& Input(ScenarioRunner& runner) {
    return runner.world().GetSystem<InputSystem>();
}

// SetAxis clamps both values, so "move 2 0" holds Horizontal at 1. They stay until another command
// changes them.
bool MoveCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "X Y")) return false;
    Input(runner).Move(v[0], v[1]);
    return true;
}

// A name not used before defines a new axis, so a misspelt one is accepted without an error.
bool AxisCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[1];
    if (!Numbers(line, 2, 1, v, error, "VALUE")) return false;
    Input(runner).SetAxis(line.tokens[1].text, v[0]);
    return true;
}

// Deltas add up until the next frame begins: two "look 10 0" lines before it give one frame with a
// delta of 20.
bool LookCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "DX DY")) return false;
    Input(runner).Look(v[0], v[1]);
    return true;
}

// Only the action word is checked. A key name not seen before is added to the input system's keys.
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
    // An enabled stick is what feeds the axes, so a command for a hidden or disabled one is
    // reported as a failure instead of seeming to work.
    if (!stick->isActiveAndEnabled())
        return Fail(error, "the stick at \"" + line.tokens[1].text + "\" is hidden or disabled");
    stick->SetValue(glm::vec2(v[0], v[1]));
    return true;
}

bool TapScreenCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "X Y, pixels from the bottom-left")) return false;
    InputSystem& input = Input(runner);
    // Checked ahead of the tap because TapScreen returns null for a missing hook as well as for a
    // miss, and the two need different messages.
    if (!input.HasRayCaster())
        return Fail(error, "no ray cast hook: taps on colliders need the physics module");
    if (!input.TapScreen(glm::vec2(v[0], v[1])))
        return Fail(error, "the tap hit nothing active (or there is no main camera)");
    return true;
}

bool HoldCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    // With other words ruled out here, the comparison with "down" further on can take anything
    // else as "up".
    if (t[2].text != "down" && t[2].text != "up") return Fail(error, "usage: hold PATH down|up");
    auto* button = dynamic_cast<HoldButton*>(runner.ResolveComponent(t[1].text, "HoldButton", error));
    if (!button) return false;
    if (!button->SetHeld(t[2].text == "down"))
        return Fail(error,
                    "the hold button at \"" + t[1].text + "\" is hidden, disabled or not interactable");
    return true;
}

bool PointerCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    const char* usage = "usage: pointer move X Y | pointer down | pointer up";
    InputSystem& input = Input(runner);
    if (t[1].text == "move") {
        // The table lets 1 to 3 arguments through because the forms differ in length, so the exact
        // count is checked here: 4 tokens for a move and 2 for down or up. "pointer down 5" passes
        // the table and is refused below.
        if (t.size() != 4) return Fail(error, usage);
        float v[2];
        if (!Numbers(line, 2, 2, v, error, "X Y, reference pixels from the bottom-left")) return false;
        input.MovePointer(glm::vec2(v[0], v[1]));
        return true;
    }
    if (t.size() != 2 || (t[1].text != "down" && t[1].text != "up")) return Fail(error, usage);
    if (t[1].text == "down")
        input.PressPointer();
    else
        input.ReleasePointer();
    return true;
}

bool ScreenCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    float v[2];
    if (!Numbers(line, 1, 2, v, error, "W H, reference pixels")) return false;
    // SetScreenSize drops a size below 1 without a word, so the scenario gets its error here. The
    // negated form also refuses a value that is not a number.
    if (!(v[0] >= 1 && v[1] >= 1)) return Fail(error, "screen W H: each at least 1 reference pixel");
    Input(runner).SetScreenSize(glm::vec2(v[0], v[1]));
    return true;
}

// The first drag receiver of the object, as the desktop's pointer finds it.
DragReceiver* FindDragReceiver(GameObject& object) {
    // DragReceiver is reached by a cast from the component, so the enabled state is asked of the
    // component itself. Disabled receivers are passed over and the search goes on.
    for (const auto& c : object.components())
        if (auto* receiver = dynamic_cast<DragReceiver*>(c.get()); receiver && c->isActiveAndEnabled())
            return receiver;
    return nullptr;
}

bool DragCommand(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    size_t next = 0;
    // ResolveTarget sets `next` to the first token after the target, and the counts below build on
    // it: with `next` at 2, "drag PATH end" has 3 tokens and "drag PATH X Y" has 4.
    GameObject* object = runner.ResolveTarget(line, 1, next, error);
    if (!object) return false;
    const bool end = t.size() == next + 1 && t[next].text == "end";
    if (!end && t.size() != next + 2) return Fail(error, "usage: drag PATH X Y | drag PATH end");
    DragReceiver* receiver = FindDragReceiver(*object);
    if (!receiver) return Fail(error, "\"" + t[1].text + "\" has no active drag receiver");
    InputSystem& input = Input(runner);
    if (end) {
        // Ends the drag where the pointer stands in this frame, with no movement.
        receiver->OnEndDrag({input.PointerPosition(), {}});
        return true;
    }
    float v[2];
    if (!Numbers(line, next, 2, v, error, "X Y, reference pixels from the bottom-left")) return false;
    const glm::vec2 at(v[0], v[1]);
    input.MovePointer(at);
    // MovePointer only stores the position for the next frame, so PointerPosition still gives the
    // old one and the difference is the whole move: from 640 360 to 700 360 the delta is 60 0.
    receiver->OnDrag({at, at - input.PointerPosition()});
    return true;
}

}  // namespace

void RegisterInputScenarioCommands() {
    // The static's initialiser runs once per process, so calling this function again adds no
    // command twice.
    static const bool once = [] {
        auto add = [](const char* name, const char* usage, const char* summary, int args,
                      ScenarioRunner::Handler handler) {
            // `args` serves as both the lowest and the highest count. Commands whose forms differ
            // in length can't use this helper and go to the table directly.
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
        ScenarioCommands::Add(
            {"pointer", "pointer move X Y | pointer down | pointer up",
             "move the pointer (reference pixels from the bottom-left) or press and let go of "
             "its button",
             1, 3, PointerCommand, "Input commands"});
        add("screen", "screen W H",
            "the screen's size in reference pixels (a recorded window's shape; default 1280 720)", 2,
            ScreenCommand);
        // The upper limit of 4 leaves room for a target of two tokens followed by X Y.
        ScenarioCommands::Add(
            {"drag", "drag PATH X Y | drag PATH end",
             "drag the pointer to X Y over an object's drag receiver (a dial's knob), or end "
             "the drag",
             2, 4, DragCommand, "Input commands"});
        return true;
    }();
    (void)once;
}

}  // namespace engine
