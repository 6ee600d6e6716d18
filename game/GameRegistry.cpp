#include "game/GameRegistry.h"

#include "engine/registry/EngineRegistry.h"
#include "game/cat/CatRegistry.h"
#include "game/shell/ShellRegistry.h"

namespace game {

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineComponents();
    GrannyCat::RegisterManagerComponents();
    GrannyCat::RegisterGrannyComponents();
    GrannyCat::RegisterPlayerComponents();
    RegisterShellComponents();
}

}  // namespace game
