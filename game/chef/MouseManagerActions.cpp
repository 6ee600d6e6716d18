// MouseManager, second half: feeding, prank items, vehicles, the home area and the glasses.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleMover.h"
#include "game/chef/CarEntry.h"
#include "game/chef/CarrySystem.h"
#include "game/chef/ItemCheff.h"
#include "game/chef/MouseManager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace {

// Entry `index` of a scene list, or null (reported once) when the list is too short or the entry unset.
engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list, int index,
                          std::string_view listName) {
    if (index >= 0 && size_t(index) < list.size() && list[size_t(index)]) return list[size_t(index)].Get();
    engine::Log::WarnOnce("MouseManager." + std::string(listName),
                          "MouseManager: " + std::string(listName) + " has no entry " +
                              std::to_string(index) + " (it holds " + std::to_string(list.size()) +
                              "); step skipped");
    return nullptr;
}

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
    for (const engine::Ref<engine::GameObject>& object : list)
        if (object) object->SetActive(active);
}

}  // namespace

// Feeding

void MouseManager::FeedBtnStatus(bool en) {
    if (isfeed) game::SetShown(feedBtn, *this, "feedBtn", en);
}

// The kitten (a ChangeMouseTexture, of the chef scenes' extras) is told by its operation's name, as
// this folder may not include the extras.
void MouseManager::FeedChild() {
    if (!isfeed) return;
    isfeed = false;
    game::SetShown(feedBtn, *this, "feedBtn", false);
    if (engine::Component* kitten = currFeedChild.Get())
        kitten->CallOp("FeedMouse");
    else
        engine::Log::Info("MouseManager.FeedChild: no kitten is near; the food is used up");
    if (engine::Transform* item = ItemPiked.Get()) item->gameObject().SetActive(false);
    if (CarrySystem* carry = CarrySystem::instance.Get())
        carry->therow();
    else
        ThrowBox();
}

void MouseManager::ActionTableStatus(bool en) {
    isHide = !en;
}

// Prank items

// A carried item left in the hand would stay frozen there for good once another item takes its
// place: it falls to the floor first.
void MouseManager::DropCarried() {
    if (!ispikItem) return;
    ispikItem = false;
    isdetect = true;
    isfeed = false;
    if (ItemCheff* item = TargetItem()) item->RandomThrow();
    game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", false);
}

void MouseManager::GetItem(RewardType item) {
    const int number = int(item);
    const int index = number >= 1 && number < kRewardTypeCount ? number : 0;
    DropCarried();
    SetAll(ActionItems, false);
    engine::GameObject* object = Entry(ActionItems, index, "ActionItems");
    if (!object) return;
    object->SetActive(true);
    ItemPiked.Reset(&object->transform());
    PikBox();
}

bool MouseManager::HasItem(RewardType item) const {
    const engine::Transform* current = ItemPiked.Get();
    if (!current || !IsPrankType(item)) return false;
    for (size_t i = 0; i < ActionItems.size(); ++i)
        if (ActionItems[i].Get() == &current->gameObject()) return int(i) == int(item);
    return false;
}

// Vehicles

void MouseManager::EnterinCar() {
    if (CarEntry* trigger = CarEntry::Instance.Get()) trigger->rewardAdCar();
}

void MouseManager::ExitfromCar() {
    const int vehicle = world().prefs().GetInt(game::prefkey::kVehicles);
    engine::Log::Info(std::to_string(vehicle));
    engine::GameObject* walker = Entry(Rat, 2, "Rat");
    engine::GameObject* parked = Entry(car, vehicle, "car");
    if (parked)
        if (engine::VehicleMover* mover = parked->GetComponent<engine::VehicleMover>()) mover->StopDriving();
    if (walker && parked) walker->transform().SetLocalPosition(parked->transform().localPosition());
    SetAll(Rat, true);
    SetAll(drivingRigs, false);
}

// The home area and the glasses

void MouseManager::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Home")) game::SetShown(HomeBtn, *this, "HomeBtn", true);
}

void MouseManager::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Home")) game::SetShown(HomeBtn, *this, "HomeBtn", false);
}

void MouseManager::OnEnable() {
    ShowGlasses();
}

void MouseManager::ShowGlasses() {
    SetAll(Glasses, false);
    if (Glasses.empty()) return;
    if (engine::GameObject* glasses =
            Entry(Glasses, world().prefs().GetInt(game::prefkey::kPlayerGranny), "Glasses"))
        glasses->SetActive(true);
}

}  // namespace ChefMouse
