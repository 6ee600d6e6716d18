/*
 * Parades the cat models one at a time on first use, then opens the selection. OnEnable chooses
 * between the two by a stored key. During the parade ShowCats shows the model at curCat and
 * NextCat, called by a timer, hides it and moves on, until the list runs out and StartSelection
 * takes over. ApplyLook copies a chosen skin into the material of the in-game cat.
 */
#include "game/chef_extras/PlayerSelection.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "game/chef/GameManagerCheff.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void PlayerSelection::Reflect(engine::TypeBuilder<PlayerSelection>& t) {
    using P = PlayerSelection;
    ReflectShared(t);
    t.Field("CatMat", &P::CatMat)
        .Field("totalMaterials", &P::totalMaterials)
        .Field("CatModels", &P::CatModels)
        .Field("curCat", &P::curCat);
    t.Op("ShowCats", &P::ShowCats).Op("NextCat", &P::NextCat);
}

std::string_view PlayerSelection::OwnedPrefix() const {
    return game::prefkey::kPlayerCat;
}

void PlayerSelection::Start() {
    mediation = game::Ads_Manager::instance;
    main_Manager = GameManagerCheff::instance;
}

void PlayerSelection::OnEnable() {
    game::SetShown(ObjectHolder, *this, "ObjectHolder", true);
    TakeReferences();
    engine::PrefStore& prefs = world().prefs();
    if (prefs.GetInt(game::prefkey::kFirstSelection) == 1) {
        StartSelection();
        return;
    }
    // Stored before the parade begins, so closing the chooser midway still counts as having seen
    // it.
    prefs.SetInt(game::prefkey::kFirstSelection, 1);
    ShowCats();
}

void PlayerSelection::OnDisable() {
    // Closed mid-parade: the pending step is cancelled, so it cannot open the selection behind a
    // closed chooser; the next opening starts the selection (the parade is shown once per install).
    if (IsInvoking("NextCat")) {
        CancelInvoke("NextCat");
        // The cancelled NextCat would have hidden this model, so it is hidden here instead.
        SetEntries(curCat, false);
    }
    SetCharacterStatus(false);
    game::SetShown(ObjectHolder, *this, "ObjectHolder", false);
}

void PlayerSelection::ShowCats() {
    // Catches an empty CatModels or a bad curCat set in the scene. NextCat checks the length
    // itself before calling back, so the normal end of a parade does not log this warning.
    if (curCat < 0 || curCat >= int(CatModels.size())) {
        engine::Log::WarnOnce("PlayerSelection.Parade", "PlayerSelection: no cat model " +
                                                            std::to_string(curCat) +
                                                            " to parade; the selection starts at once");
        StartSelection();
        return;
    }
    SetEntries(curCat, true);
    PlayDefaultAnimation();
    PlayPop();
    Invoke("NextCat", kParadeSeconds);
}

void PlayerSelection::NextCat() {
    SetEntries(curCat, false);
    ++curCat;
    // With three models curCat runs through 0, 1 and 2, each shown for kParadeSeconds; at 3 the
    // selection starts.
    if (curCat < int(CatModels.size())) {
        ShowCats();
        return;
    }
    StartSelection();
}

void PlayerSelection::ApplyLook(int index) {
    // The index is used as it comes, so the caller must pass a position within totalMaterials.
    const std::shared_ptr<engine::Material>& skin = totalMaterials[size_t(index)];
    engine::Material* target = CatMat.get();
    if (!target) {
        game::ReportMissing(*this, "CatMat", "the in-game cat keeps its look");
        return;
    }
    if (!skin) {
        engine::Log::WarnOnce("PlayerSelection.Material" + std::to_string(index),
                              "PlayerSelection: totalMaterials entry " + std::to_string(index) +
                                  " is empty; the in-game cat keeps its look");
        return;
    }
    // The skin's properties are copied into CatMat and the pointer is left alone, so whatever
    // already uses that material takes on the new look. The entries in totalMaterials stay
    // unchanged.
    target->CopyPropertiesFromMaterial(*skin);
}

}  // namespace ChefMouse
