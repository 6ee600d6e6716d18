/*
 * Switches an item's outline behind the Toogle flag, which changes only once the call has got past
 * its early returns. An enable that finds no outline therefore leaves Toogle false, and the next
 * call tries again.
 */
#include "game/chef_extras/SetOutline.h"

#include "engine/core/GameObject.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void SetOutline::Reflect(engine::TypeBuilder<SetOutline>& t) {
    t.Field("outlineSet", &SetOutline::outlineSet).Field("Toogle", &SetOutline::Toogle);
    t.Op("OutlineEnable", &SetOutline::OutlineEnable).Op("OutlineDisable", &SetOutline::OutlineDisable);
}

void SetOutline::Awake() {
    if (!outlineSet) outlineSet.Reset(gameObject().GetComponent<engine::Outline>());
}

void SetOutline::OnDisable() {
    OutlineDisable();
}

void SetOutline::OutlineEnable() {
    if (Toogle) return;
    engine::Outline* outline = game::Required(outlineSet, *this, "outlineSet", "the item is not lit");
    if (!outline) return;
    outline->SetEnabled(true);
    Toogle = true;
}

void SetOutline::OutlineDisable() {
    if (!Toogle) return;
    // An outline that is already gone is skipped quietly, yet the flag is still cleared so a later
    // enable can run.
    if (engine::Outline* outline = outlineSet.Get()) outline->SetEnabled(false);
    Toogle = false;
}

}  // namespace ChefMouse
