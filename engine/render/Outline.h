// Outline: a coloured rim drawn round an object's shapes (its own and its children's) while the
// component is enabled and its object active: the highlight of the item a player aims at. The desktop
// renderer draws it; headless it is only its state, so tests read `enabled()`.
#pragma once

#include "engine/core/Reflect.h"

namespace engine {

class Outline : public Component {
public:
    static constexpr std::string_view kTypeName = "Outline";

    Color outlineColor{1.0f, 0.85f, 0.2f, 1.0f};
    float outlineWidth = 0.04f;  // [Units: m] [Limit: >= 0] how far the rim stands out of the shape

    // What the renderer draws: enabled, active, and a rim wider than nothing.
    bool Draws() const { return isActiveAndEnabled() && outlineWidth > 0.0f; }

    static void Reflect(TypeBuilder<Outline>& t) {
        t.Field("outlineColor", &Outline::outlineColor).Field("outlineWidth", &Outline::outlineWidth);
    }

    void OnEnable() override;   // joins the world's Drawables
    void OnDisable() override;  // leaves them

private:
    friend class Drawables;
    int drawableSlot_ = -1;
};

}  // namespace engine
