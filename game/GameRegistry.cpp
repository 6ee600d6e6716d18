#include "game/GameRegistry.h"

#include "engine/registry/EngineRegistry.h"

namespace game {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineComponents();
}

}  // namespace game
