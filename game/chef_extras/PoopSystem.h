// PoopSystem: the HUD's poop prank. Each press of the poop button uses one of a small stock of
// charges (stored under `saveKey`, so it survives restarts): the bar drains by one charge's share
// and a poop is dropped behind the player. With the stock empty the poop button gives way to a
// watch-a-video button; an earned video refills the stock.
//
// - A press during a poop is ignored; a press with no charge left swaps the buttons.
// - The charge is taken when the poop ends, from the stock as it is then: a refill that arrives
//   during the last poop is kept (one charge of the new stock is used).
// - The buttons are wired here when the scene starts, not in the scene.
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

class PoopSystem : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PoopSystem";
    static void Reflect(engine::TypeBuilder<PoopSystem>& t);

    static constexpr std::string_view kNoPoopsLog = "No poops left! Watch ad to refill.";
    static constexpr std::string_view kRefilledLog = "Ad watched! Refilled poops!";

    // scene
    std::string saveKey = "PoopCount";   // store key of the remaining charges
    int maxPoops = 3;                    // [Limit: > 0] full stock (0 or less is taken as 1)
    engine::Ref<engine::Image> poopBar;  // remaining charges / maxPoops, by fill
    engine::Ref<engine::Text> poopCounterText;
    engine::Ref<engine::Button> poopButton, adButton;
    std::string poopTemplate;                  // prefab path of the poop; empty: nothing spawned
    engine::Ref<engine::Transform> player;     // spawn reference; unset: nothing spawned
    glm::vec3 spawnOffset{0.0f, 0.0f, -1.0f};  // [Units: m] in the player's local directions
    float drainSpeed = 0.5f;                   // [Units: bar per second] 0 or less drains at once

    // state
    int currentPoops = 0;
    bool isPooping = false;

    // buttons (wired in Start)
    void OnPoopButtonClicked();
    void OnWatchAdClicked();
    // the reward
    void rewardpoop();
    void UpdateCounter();

    void Start() override;
    void OnDisable() override;

private:
    engine::Coroutine PoopRoutine();
    void SpawnPoop();
    engine::CoroutineHandle routine_;
};

}  // namespace ChefMouse
