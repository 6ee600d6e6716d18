// SusuManager: the HUD's pee prank, built like PoopSystem. Each press uses one of a small stock of
// charges (stored under "PeeCount"): the pee effect plays and a wet patch shows on the ground while
// the bar runs from full to empty. With the stock empty the pee button gives way to a watch-a-video
// button; an earned video refills the stock (the bar is left as it is).
//
// - A press during a pee is ignored; a press with no charge left swaps the buttons.
// - The charge is taken when the pee ends, so a refill during the last pee is kept.
// - The buttons are wired here when the scene starts, not in the scene.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

class SusuManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SusuManager";
    static void Reflect(engine::TypeBuilder<SusuManager>& t);

    static constexpr std::string_view PeeKey = "PeeCount";
    static constexpr std::string_view kNoPeesLog = "No pees left! Watch ad to refill.";
    static constexpr std::string_view kRefilledLog = "Ad watched, refilling pees!";

    // scene
    int maxPees = 3;                    // [Limit: > 0] full stock (0 or less is taken as 1)
    engine::Ref<engine::Image> peeBar;  // the running pee: full when it starts, empty when it ends
    engine::Ref<engine::Text> peeCounterText;
    engine::Ref<engine::Button> peeButton, adButton;
    engine::Ref<engine::GameObject> peeParticles;  // the effect; may be unset
    engine::Ref<engine::GameObject> ground;        // the wet patch shown while peeing
    float drainSpeed = 0.5f;                       // [Units: bar per second] 0 or less drains at once

    // state
    int currentPees = 0;
    bool isPeeing = false;

    // buttons (wired in Start)
    void OnPeeButtonClicked();
    void OnWatchAdClicked();
    // the reward
    void rewardpees();
    void UpdateCounter();

    void Start() override;
    void OnDisable() override;

private:
    engine::Coroutine PeeRoutine();
    void ShowEffect(bool shown);
    engine::CoroutineHandle routine_;
};

}  // namespace ChefMouse
