/*
 * Applies the remote mode switches to three button groups whenever the component is enabled,
 * letting the last true switch decide.
 */
#include "game/shell/ModeSelect.h"

#include "engine/core/Log.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {

void ModeSelect::OnEnable() {
    // Each switch is read from the holder afresh: a holder gone mid-way leaves the rest untouched.
    const auto config = [] { return RemoteConfigurationSetting::instance.Get(); };
    // With MouseMode and CatMouseMode both true, `Mousemode` is shown first, then hidden again as
    // `CatMousemode` is shown.
    if (config() && config()->MouseMode) ShowOnly(Mousemode);
    if (config() && config()->MouseCatMode) ShowOnly(MouseCatmode);
    if (config() && config()->CatMouseMode) ShowOnly(CatMousemode);
}

void ModeSelect::ShowOnly(const engine::Ref<engine::GameObject>& shown) {
    // Groups are matched by the address of the reference, so `shown` must be one of these three
    // members; a copy would match none and hide every group that is set.
    for (const engine::Ref<engine::GameObject>* group : {&Mousemode, &MouseCatmode, &CatMousemode}) {
        if (engine::GameObject* object = group->Get())
            object->SetActive(group == &shown);
        else
            engine::Log::WarnOnce("ModeSelect.group", "ModeSelect " + gameObject().Path() +
                                                          ": a mode group is not set; it is left alone");
    }
}

void ModeSelect::Reflect(engine::TypeBuilder<ModeSelect>& t) {
    t.Field("Mousemode", &ModeSelect::Mousemode)
        .Field("MouseCatmode", &ModeSelect::MouseCatmode)
        .Field("CatMousemode", &ModeSelect::CatMousemode);
}

}  // namespace game
