#include "engine/registry/EngineRegistry.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavComponents.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterNavComponents();
}

}  // namespace engine
