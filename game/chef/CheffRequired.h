// Required scene references of the chef components: a reference the scene left unset never crashes
// and is never silent. The step that needs it is skipped and one warning says so, the first time
// only, for each component type, object and field:
//     <Type>: <field> is not set; step skipped (on "<object path>")
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Ui.h"

namespace ChefMouse::detail {

inline void ReportMissing(const engine::Component& owner, std::string_view field,
                          std::string_view skipped = "step skipped") {
    const std::string path = owner.gameObject().Path();
    std::string key = "Required.";
    key.append(owner.type().name).append(".").append(path).append(".").append(field);
    std::string text(owner.type().name);
    text.append(": ").append(field).append(" is not set; ").append(skipped);
    text.append(" (on \"").append(path).append("\")");
    engine::Log::WarnOnce(key, text);
}

template <class T>
T* Required(const engine::Ref<T>& ref, const engine::Component& owner, std::string_view field) {
    if (T* target = ref.Get()) return target;
    ReportMissing(owner, field);
    return nullptr;
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, const engine::Component& owner,
                     std::string_view field, bool shown) {
    if (engine::GameObject* o = Required(object, owner, field)) o->SetActive(shown);
}

template <class C>
void SetShown(const engine::Ref<C>& component, const engine::Component& owner, std::string_view field,
              bool shown) {
    if (C* c = Required(component, owner, field)) c->gameObject().SetActive(shown);
}

inline void SetText(const engine::Ref<engine::Text>& text, const engine::Component& owner,
                    std::string_view field, std::string value) {
    if (engine::Text* t = Required(text, owner, field)) t->text = std::move(value);
}

}  // namespace ChefMouse::detail
