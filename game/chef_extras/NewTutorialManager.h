// NewTutorialManager: the second version of the chef tutorial. It waits for the opening cut scene
// (which switches it on), hides the touch controls while it runs and shows its own first child, the
// tutorial's first panel. Its steps are ended by the scene's panels; each shows the next panel (the
// finished one stays up unless its panel hides it) with a coin burst and pays 50 coins while the
// tutorial is unfinished.
//
// `showtutorial` finishes the tutorial at once ("newtutorial" = 1) and unlocks the achievements "0"
// and "CompleteTutorial", so the step ends after it pay nothing. `finall` always finishes it, shows
// the final panel and the touch controls and puts the player at `playerpos`.
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"
#include "game/chef/TutorialManager.h"

namespace ChefMouse {

class NewTutorialManager : public engine::Component, public TutorialPanels {
public:
    static constexpr std::string_view kTypeName = "NewTutorialManager";
    static void Reflect(engine::TypeBuilder<NewTutorialManager>& t);

    static constexpr float kFinalPanelSeconds = 2;  // [Units: s] from the fifth step's end
    static constexpr std::string_view kFirstAchievement = "0";
    static constexpr std::string_view kTutorialAchievement = "CompleteTutorial";

    // scene, besides the panels
    engine::Ref<engine::GameObject> touchControlsCanvas;

    void OnEnable() override;
    void OnDisable() override;

    void showtutorial();
    void firsttutorialend();
    void secondtutorialend();
    void thirdtutorialend();
    void fourthtutorialend();
    void fifthtutorialend();
    void finalpanel();
    void finall();

private:
    bool Finished() const;
    void EndStep(const engine::Ref<engine::GameObject>& next, std::string_view nextField);
};

}  // namespace ChefMouse
