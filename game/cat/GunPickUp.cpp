#include "game/cat/GunPickUp.h"

#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"

namespace GrannyCat {

void GunPickUp::Reflect(engine::TypeBuilder<GunPickUp>& t) {
    t.Field("isShowPanel", &GunPickUp::isShowPanel);
    t.Op("EnterPlayer", &GunPickUp::EnterPlayer)
        .Op("EnterPunchPlayer", &GunPickUp::EnterPunchPlayer)
        .Op("ExitPlayer", &GunPickUp::ExitPlayer);
}

void GunPickUp::EnterPlayer() {
    if (isShowPanel) return;
    isShowPanel = true;
    if (GameManagerCat* manager = extras::Manager(world(), kTypeName)) manager->ShowSpecialPanel();
}

void GunPickUp::EnterPunchPlayer() {
    if (isShowPanel) return;
    isShowPanel = true;
    if (GameManagerCat* manager = extras::Manager(world(), kTypeName)) manager->ShowSpecialSkill(kPunchSkill);
}

void GunPickUp::ExitPlayer() {
    isShowPanel = false;
}

}  // namespace GrannyCat
