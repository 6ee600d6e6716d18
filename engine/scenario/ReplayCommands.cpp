// Commands that a recorded session needs beyond the hand-written ones: frames of the exact times the
// desktop ran, pointer drags as the UI delivered them, and the random source put back mid-stream
// (docs/scenarios.md, "Recorded sessions"). Registered with the runner's core set.
#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioCommands.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

constexpr const char* kSection = "Recorded sessions";
constexpr float kMinFrameTime = 1e-6f;  // [Units: s] as `dt` takes

// A float read as a float (not through a double), so a frame time printed shortest reads back as the
// very same value.
bool ParseFloatExact(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// One frame for each time, as a played session ran it: a manual wall clock (`clock utc`, `clock set`)
// moves with the frame, as the desktop's does.
bool Step(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    World& world = runner.world();
    for (size_t i = 1; i < line.tokens.size(); ++i) {
        float dt = 0;
        if (!ParseFloatExact(line.tokens[i].text, dt) || dt < kMinFrameTime)
            return CommandFail(
                error, "'" + line.tokens[i].text + "' is not a frame time (SECONDS, at least 0.000001)");
        if (world.clock().manual()) world.clock().Advance(std::chrono::duration<double>(double(dt)));
        world.Step(dt);
    }
    return true;
}

// `deliver PATH down|move|up X Y DX DY`: what the desktop's UI delivered to the first enabled drag
// receiver (a stick, the look pad, a hold button, a dial) of the object, in reference pixels, as it
// was delivered (unlike `drag`, which moves the game's pointer too).
bool Deliver(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    const auto& t = line.tokens;
    const std::string& phase = t[2].text;
    if (phase != "down" && phase != "move" && phase != "up")
        return CommandFail(error, "usage: deliver PATH down|move|up X Y DX DY");
    float v[4];
    for (size_t i = 0; i < 4; ++i)
        if (!ParseFloatExact(t[3 + i].text, v[i]))
            return CommandFail(error, "'" + t[3 + i].text + "' is not a number (X Y DX DY)");
    GameObject* o = runner.ResolvePath(t[1].text, "", error);
    if (!o) return false;
    for (const auto& c : o->components()) {
        auto* receiver = dynamic_cast<DragReceiver*>(c.get());
        if (!receiver || !c->isActiveAndEnabled()) continue;
        const PointerEvent e{{v[0], v[1]}, {v[2], v[3]}};
        if (phase == "down")
            receiver->OnPointerDown(e);
        else if (phase == "move")
            receiver->OnDrag(e);
        else
            receiver->OnEndDrag(e);
        return true;
    }
    return CommandFail(error,
                       "\"" + t[1].text + "\" has no enabled drag receiver (stick, look pad, hold button)");
}

bool RandomState(ScenarioRunner& runner, const ScenarioLine& line, std::string& error) {
    uint64_t v[2];
    for (size_t i = 0; i < 2; ++i) {
        const std::string& s = line.tokens[1 + i].text;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v[i]);
        if (ec != std::errc() || ptr != s.data() + s.size())
            return CommandFail(error, "'" + s + "' is not a whole number >= 0 (random STATE INC)");
    }
    runner.world().random().SetState({v[0], v[1]});
    return true;
}

}  // namespace

void RegisterReplayScenarioCommands() {
    auto add = [](const char* name, const char* usage, const char* summary, int minArgs, int maxArgs,
                  ScenarioRunner::Handler handler) {
        ScenarioCommands::Add({name, usage, summary, minArgs, maxArgs, std::move(handler), kSection});
    };
    add("step", "step SECONDS...", "one frame of each time given (a manual wall clock moves with them)", 1,
        -1, Step);
    add("deliver", "deliver PATH down|move|up X Y DX DY",
        "a drag receiver's event (stick, look pad, hold button) as the UI delivered it (reference pixels)", 6,
        6, Deliver);
    add("random", "random STATE INC", "put the random source's state back (a recording's start)", 2, 2,
        RandomState);
}

}  // namespace engine
