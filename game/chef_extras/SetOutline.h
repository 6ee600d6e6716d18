// SetOutline: the aim's highlight on an item. OutlineEnable switches the item's outline effect on,
// OutlineDisable (and disabling this component) off; `Toogle` remembers which, so the aim may call
// either every frame for free. With `outlineSet` unset it takes the Outline on its own object.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/Outline.h"
#include "game/shell/OutlineSwitch.h"

namespace ChefMouse {

class SetOutline : public game::OutlineSwitch {
public:
    static constexpr std::string_view kTypeName = "SetOutline";
    static void Reflect(engine::TypeBuilder<SetOutline>& t);

    engine::Ref<engine::Outline> outlineSet;
    bool Toogle = false;  // the outline is on

    void Awake() override;
    void OnDisable() override;

    void OutlineEnable() override;
    void OutlineDisable() override;
};

}  // namespace ChefMouse
