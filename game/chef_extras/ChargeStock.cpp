/*
 * Keeps a count of charges in the preference store and swaps two buttons by whether that count is
 * used up. SaneMaximum turns a configured maximum into one of at least 1, which ReadStock needs
 * because it clamps to 0..maximum. The functions hold no state of their own: the store key and the
 * owning component, whose type name labels the log lines, come in with the calls.
 */
#include "game/chef_extras/ChargeStock.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/shell/Required.h"

namespace ChefMouse {

int SaneMaximum(int maximum, const engine::Component& owner, std::string_view field) {
    if (maximum > 0) return maximum;
    engine::Log::WarnOnce(
        std::string(owner.type().name) + "." + std::string(field) + ":" + owner.gameObject().Path(),
        std::string(owner.type().name) + ": " + std::string(field) + " is " + std::to_string(maximum) +
            "; a stock of 1 is used (on \"" + owner.gameObject().Path() + "\")");
    return 1;
}

int ReadStock(engine::Component& owner, std::string_view key, int maximum) {
    engine::PrefStore& prefs = owner.world().prefs();
    if (!prefs.HasKey(key)) return maximum;
    const int stored = prefs.GetInt(key, maximum);
    // With a maximum of 5, a stored 9 is read as 5 and a stored -2 as 0. Only the returned value
    // is corrected; the store keeps its number until StoreStock writes.
    const int charges = std::clamp(stored, 0, maximum);
    if (charges != stored)
        engine::Log::Warning(std::string(owner.type().name) + ": stored \"" + std::string(key) + "\" " +
                             std::to_string(stored) + " is outside 0.." + std::to_string(maximum) + "; " +
                             std::to_string(charges) + " is used");
    return charges;
}

void StoreStock(engine::Component& owner, std::string_view key, int charges) {
    engine::PrefStore& prefs = owner.world().prefs();
    prefs.SetInt(key, charges);
    prefs.Flush();
}

void ShowStockButtons(const engine::Ref<engine::Button>& action, const engine::Ref<engine::Button>& video,
                      const engine::Component& owner, std::string_view actionField, bool empty) {
    game::SetShown(video, owner, "adButton", empty);
    game::SetShown(action, owner, actionField, !empty);
}

}  // namespace ChefMouse
