// Small guards shared by the two halves of GameManagerCat: a scene reference that is not set skips
// its step and is reported once, never a crash.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace GrannyCat::catdetail {

inline void WarnMissing(std::string_view field) {
    engine::Log::WarnOnce(std::string("GameManagerCat.") + std::string(field),
                          std::string("GameManagerCat: ") + std::string(field) + " is not set; step skipped");
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string_view field, std::string value) {
    if (engine::Text* t = text.Get())
        t->text = std::move(value);
    else
        WarnMissing(field);
}

inline void SetShown(const engine::Ref<engine::GameObject>& object, std::string_view field, bool shown) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        WarnMissing(field);
}

template <class C>
void SetShown(const engine::Ref<C>& component, std::string_view field, bool shown) {
    if (C* c = component.Get())
        c->gameObject().SetActive(shown);
    else
        WarnMissing(field);
}

}  // namespace GrannyCat::catdetail
