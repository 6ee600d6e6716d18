#include "engine/registry/EngineRegistry.h"

#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputComponents.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterNavComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterInputComponents();
}

void InstallEngineServices(World& world) {
    InputSystem& input = world.GetSystem<InputSystem>();
    input.SetRayCaster([&world](glm::vec3 origin, glm::vec3 direction, float maxDistance) -> GameObject* {
        RaycastHit hit;
        if (!world.GetSystem<PhysicsSystem>().Raycast(origin, direction, maxDistance, hit)) return nullptr;
        return hit.gameObject;
    });
}

namespace {
bool Number(const ScenarioToken& t, float& out) {
    Value v = TokenValue(t);
    if (!v.IsNumber()) return false;
    out = float(v.AsNumber());
    return true;
}
}  // namespace

void RegisterEngineScenarioCommands() {
    ScenarioRunner::AddCommand("move", [](ScenarioRunner& r, const ScenarioLine& line, std::string& error) {
        float x, y;
        if (line.tokens.size() < 3 || !Number(line.tokens[1], x) || !Number(line.tokens[2], y)) {
            error = "usage: move X Y";
            return false;
        }
        r.world().GetSystem<InputSystem>().Move(x, y);
        return true;
    });
    ScenarioRunner::AddCommand("look", [](ScenarioRunner& r, const ScenarioLine& line, std::string& error) {
        float dx, dy;
        if (line.tokens.size() < 3 || !Number(line.tokens[1], dx) || !Number(line.tokens[2], dy)) {
            error = "usage: look DX DY";
            return false;
        }
        r.world().GetSystem<InputSystem>().Look(dx, dy);
        return true;
    });
    ScenarioRunner::AddCommand("key", [](ScenarioRunner& r, const ScenarioLine& line, std::string& error) {
        if (line.tokens.size() < 3) {
            error = "usage: key NAME down|up|press";
            return false;
        }
        const std::string& a = line.tokens[2].text;
        KeyAction action;
        if (a == "down") action = KeyAction::Down;
        else if (a == "up") action = KeyAction::Up;
        else if (a == "press") action = KeyAction::Press;
        else {
            error = "usage: key NAME down|up|press";
            return false;
        }
        r.world().GetSystem<InputSystem>().Key(line.tokens[1].text, action);
        return true;
    });
}

}  // namespace engine
