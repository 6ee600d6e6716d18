#include "game/cat/CatRegistry.h"
#include "game/cat/PlayerSelection.h"
#include "game/cat/StartCutScene.h"

namespace GrannyCat {

// Tutorial itself is registered with the manager's components.
void RegisterTutorialComponents() {
    engine::RegisterComponent<StartCutScene>();
    engine::RegisterComponent<PlayerSelection>();
}

}  // namespace GrannyCat
