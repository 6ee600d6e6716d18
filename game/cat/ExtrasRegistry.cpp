/*
 * Registers this group's component types with the engine in a single call, one template instance
 * per type.
 */
#include "engine/core/TypeInfo.h"
#include "game/cat/Baby.h"
#include "game/cat/CatAnim.h"
#include "game/cat/CatRegistry.h"
#include "game/cat/GunPickUp.h"
#include "game/cat/GunShot.h"
#include "game/cat/MoleGame.h"
#include "game/cat/MouseMachine.h"
#include "game/cat/Punching.h"
#include "game/cat/SkillOffer.h"
#include "game/cat/TrafficManager.h"

namespace GrannyCat {

// A new component of the group needs its header included above and its own line here. Helpers such
// as Mole and Mouse are components themselves, so they are registered separately from MoleGame and
// MouseMachine.
void RegisterExtrasComponents() {
    engine::RegisterComponent<MoleGame>();
    engine::RegisterComponent<Mole>();
    engine::RegisterComponent<MouseMachine>();
    engine::RegisterComponent<Mouse>();
    engine::RegisterComponent<Baby>();
    engine::RegisterComponent<GunPickUp>();
    engine::RegisterComponent<GunShot>();
    engine::RegisterComponent<Punching>();
    engine::RegisterComponent<TrafficManager>();
    engine::RegisterComponent<CatAnim>();
    engine::RegisterComponent<SpecialEffect>();
}

}  // namespace GrannyCat
