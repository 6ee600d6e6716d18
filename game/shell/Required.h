// Required references: the one rule both games follow for a scene reference a component needs.
//
// A reference the scene left unset (or whose object is gone) never crashes and is never silent: the
// step that needs it is skipped and one warning says so, the first time only, for each component
// type, object and field:
//     <Type>: <field> is not set; <what is skipped> (on "<object path>")
// The text up to the parenthesis is the same for every object of a type, so a test or scenario can
// look for it without knowing where the component sits.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

inline constexpr std::string_view kStepSkipped = "step skipped";

// Logs, once per `type`, object path and `field`, that `field` of the component on `object` is not set.
void ReportMissing(std::string_view type, const engine::GameObject& object, std::string_view field,
                   std::string_view skipped = kStepSkipped);
// The same for a component, under its registered type name.
void ReportMissing(const engine::Component& owner, std::string_view field,
                   std::string_view skipped = kStepSkipped);

// The referenced object or component, or null after ReportMissing on `owner`.
template <class T>
T* Required(const engine::Ref<T>& ref, const engine::Component& owner, std::string_view field,
            std::string_view skipped = kStepSkipped) {
    if (T* target = ref.Get()) return target;
    ReportMissing(owner, field, skipped);
    return nullptr;
}

// Shows or hides the referenced object, or the object of the referenced component.
void SetShown(const engine::Ref<engine::GameObject>& object, const engine::Component& owner,
              std::string_view field, bool shown);
template <class C>
void SetShown(const engine::Ref<C>& component, const engine::Component& owner, std::string_view field,
              bool shown) {
    if (C* c = Required(component, owner, field)) c->gameObject().SetActive(shown);
}

// Sets the referenced text.
void SetText(const engine::Ref<engine::Text>& text, const engine::Component& owner, std::string_view field,
             std::string value);

}  // namespace game
