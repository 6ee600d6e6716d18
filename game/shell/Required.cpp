/*
 * Reports scene references that are not set and wraps common steps that need one. The setters get
 * their target through Required, which reports a null reference, so they simply do nothing then.
 */
#include "game/shell/Required.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace game {

void ReportMissing(std::string_view type, const engine::GameObject& object, std::string_view field,
                   std::string_view skipped) {
    const std::string path = object.Path();
    // Type "RateUs", path "Canvas/Rate" and field "VisitBtn" give
    // "Required.RateUs.Canvas/Rate.VisitBtn". `skipped` is not part of the key, so another wording
    // for the same field does not warn again.
    std::string key = "Required.";
    key.append(type).append(".").append(path).append(".").append(field);
    std::string text(type);
    text.append(": ").append(field).append(" is not set; ").append(skipped);
    text.append(" (on \"").append(path).append("\")");
    engine::Log::WarnOnce(key, text);
}

void ReportMissing(const engine::Component& owner, std::string_view field, std::string_view skipped) {
    ReportMissing(owner.type().name, owner.gameObject(), field, skipped);
}

void SetShown(const engine::Ref<engine::GameObject>& object, const engine::Component& owner,
              std::string_view field, bool shown) {
    if (engine::GameObject* o = Required(object, owner, field)) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const engine::Component& owner, std::string_view field,
             std::string value) {
    if (engine::Text* t = Required(text, owner, field)) t->text = std::move(value);
}

}  // namespace game
