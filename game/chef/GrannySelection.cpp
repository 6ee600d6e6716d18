/*
 * Runs the chooser for the opponent's look: enabling it shows the panel and coin counter before
 * the shared chooser base takes its references and starts the selection, disabling it hides both
 * again, and the select button stores the current index.
 */
#include "game/chef/GrannySelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void GrannySelection::Reflect(engine::TypeBuilder<GrannySelection>& t) {
    ReflectShared(t);
    t.Field("coinsHolder", &GrannySelection::coinsHolder)
        .Field("GrannyModels", &GrannySelection::GrannyModels)
        .Field("GrannyMat", &GrannySelection::GrannyMat);
}

// One key serves twice: bare it holds the selected index, and with a look's number appended it
// marks that look as owned, as in PlayerGranny3.
std::string_view GrannySelection::OwnedPrefix() const {
    return game::prefkey::kPlayerGranny;
}

void GrannySelection::OnEnable() {
    engine::ClaimFirstInstance(instance, this);
    game::SetShown(ObjectHolder, *this, "ObjectHolder", true);
    game::SetShown(coinsHolder, *this, "coinsHolder", true);
    TakeReferences();
    StartSelection();
}

void GrannySelection::OnDisable() {
    SetCharacterStatus(false);
    game::SetShown(ObjectHolder, *this, "ObjectHolder", false);
    game::SetShown(coinsHolder, *this, "coinsHolder", false);
}

void GrannySelection::SelectBtn() {
    world().prefs().SetInt(game::prefkey::kPlayerGranny, selectedIndex);
}

}  // namespace ChefMouse
