// Registration of the chef scenes' progression components by name.
#pragma once

namespace ChefMouse {
// RatHomeDecoration, DecorButtonTrigger, CutSceneManager, TutorialManager, NewTutorialManager,
// AchievementManager, AchievementUI
void RegisterProgressComponents();
}  // namespace ChefMouse
