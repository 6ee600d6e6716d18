// ModeSelect: the menu's mode selector. When the menu is shown it shows exactly one of three groups of
// mode buttons, chosen by the remote switches of RemoteConfigurationSetting, checked in the order
// MouseMode, MouseCatMode, CatMouseMode: a later true switch overrides an earlier one. With no switch
// true, or no configuration holder, the groups keep their scene state. Switches that arrive later take
// effect the next time the menu is shown.
#pragma once

#include "engine/core/Reflect.h"

namespace game {

class ModeSelect : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ModeSelect";

    engine::Ref<engine::GameObject> Mousemode;
    engine::Ref<engine::GameObject> MouseCatmode;
    engine::Ref<engine::GameObject> CatMousemode;

    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<ModeSelect>& t);

private:
    void ShowOnly(const engine::Ref<engine::GameObject>& shown);
};

}  // namespace game
