#include "engine/registry/EngineRegistry.h"

#include "engine/ui/Ui.h"

namespace engine {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUiComponents();
}

}  // namespace engine
