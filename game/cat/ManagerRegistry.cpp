/*
 * Makes the cat game's manager and tutorial components known to the engine's component registry.
 */
#include "game/cat/CatRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Tutorial.h"

namespace GrannyCat {

void RegisterManagerComponents() {
    engine::RegisterComponent<GameManagerCat>();
    engine::RegisterComponent<Tutorial>();
}

}  // namespace GrannyCat
