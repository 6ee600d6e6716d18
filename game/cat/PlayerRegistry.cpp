/*
 * Registers the component types of the cat, its items and the side games with the engine in a
 * single call; a new component of this group needs its own line here.
 */
#include "engine/core/TypeInfo.h"
#include "game/cat/Baloon.h"
#include "game/cat/BasketBallRack.h"
#include "game/cat/CatMovement.h"
#include "game/cat/CatRegistry.h"
#include "game/cat/Football.h"
#include "game/cat/ItemCat.h"
#include "game/cat/PlayerDetectionCat.h"

namespace GrannyCat {

void RegisterPlayerComponents() {
    engine::RegisterComponent<PlayerDetectionCat>();
    engine::RegisterComponent<CatMovement>();
    engine::RegisterComponent<ItemCat>();
    engine::RegisterComponent<Baloon>();
    engine::RegisterComponent<GoalKeeper>();
    engine::RegisterComponent<Football>();
    engine::RegisterComponent<BasketBallRack>();
}

}  // namespace GrannyCat
