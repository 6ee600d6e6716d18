// What the activity spots of the chef scenes share: only the player sets them off, a panel opens
// and closes by its object, the spot's own box volume is switched off while it is busy, and an
// accept button asks the ad manager for a rewarded video.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace ChefMouse {

inline constexpr std::string_view kPlayerTag = "Player";

bool IsPlayer(const engine::Collider& other);
// Opens (activates) or closes the panel; an unset one is reported once.
void ShowPanel(const engine::Ref<engine::GameObject>& panel, const engine::Component& owner,
               std::string_view field, bool shown);
// Enables or disables the box volume on the owner's object.
void SetVolume(engine::Component& owner, bool enabled);
// Asks for a rewarded video paying `reward`; false (nothing asked) without an ad manager.
bool AskForVideo(engine::Component& owner, std::function<void()> reward);
// Switches every set object of a scene list on or off (a walking or driving set-up).
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool active);
// Shows or hides child `index` of the owner's object, if it has one (reported once otherwise).
void ShowChild(const engine::Component& owner, int index, bool shown);

}  // namespace ChefMouse
