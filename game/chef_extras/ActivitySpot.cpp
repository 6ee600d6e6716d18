/*
 * Stateless helpers that take the calling component as `owner`, so that a missing piece is
 * reported against that component and the rest of its step still runs.
 */
#include "game/chef_extras/ActivitySpot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/Required.h"

namespace ChefMouse {

bool IsPlayer(const engine::Collider& other) {
    return other.gameObject().CompareTag(kPlayerTag);
}

void ShowPanel(const engine::Ref<engine::GameObject>& panel, const engine::Component& owner,
               std::string_view field, bool shown) {
    game::SetShown(panel, owner, field, shown);
}

void SetVolume(engine::Component& owner, bool enabled) {
    if (engine::BoxCollider* volume = owner.gameObject().GetComponent<engine::BoxCollider>())
        volume->SetEnabled(enabled);
    else
        game::ReportMissing(owner, "the box volume", "the spot stays open");
}

// True says only that the request was passed on, not that a video played or that the reward ran.
bool AskForVideo(engine::Component& owner, std::function<void()> reward) {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) return false;
    ads->ShowRewardedVideo(game::RewardUserDelegate(&owner, std::move(reward)));
    return true;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
    for (const engine::Ref<engine::GameObject>& object : list)
        if (object) object->SetActive(active);
}

void ShowChild(const engine::Component& owner, int index, bool shown) {
    engine::Transform& self = owner.transform();
    // Only the upper bound is tested, so callers pass zero or more: with two children, 0 and 1 are
    // switched and 2 falls through to the warning.
    if (index < self.childCount()) {
        self.GetChild(index)->gameObject().SetActive(shown);
        return;
    }
    // The key joins type, child index and object path, so one spot's warning does not silence
    // another's.
    engine::Log::WarnOnce(
        std::string(owner.type().name) + ".child" + std::to_string(index) + ":" + owner.gameObject().Path(),
        std::string(owner.type().name) + ": \"" + owner.gameObject().Path() + "\" has no child " +
            std::to_string(index) + "; step skipped");
}

}  // namespace ChefMouse
