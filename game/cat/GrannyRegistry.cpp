#include "engine/core/TypeInfo.h"
#include "game/cat/CatRegistry.h"
#include "game/cat/Granny.h"

namespace GrannyCat {

void RegisterGrannyComponents() {
    engine::RegisterComponent<Granny>();
}

}  // namespace GrannyCat
