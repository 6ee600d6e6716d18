#include "engine/core/TypeInfo.h"
#include "game/cat/CatRegistry.h"
#include "game/cat/Granny.h"
#include "game/cat/GrannyHitRandomSound.h"

namespace GrannyCat {

void RegisterGrannyComponents() {
    engine::RegisterComponent<Granny>();
    engine::RegisterComponent<GrannyHitRandomSound>();
}

}  // namespace GrannyCat
