/*
 * Registers the seven progression component types with the engine in one call, so that scenes can
 * name them.
 */
#include "game/chef_extras/ProgressRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/chef/TutorialManager.h"
#include "game/chef_extras/Achievements.h"
#include "game/chef_extras/CutSceneManager.h"
#include "game/chef_extras/NewTutorialManager.h"
#include "game/chef_extras/RatHomeDecoration.h"

namespace ChefMouse {

// Two headers supply a pair each, RatHomeDecoration.h and Achievements.h, so five includes cover
// the seven types.
void RegisterProgressComponents() {
    engine::RegisterComponent<RatHomeDecoration>();
    engine::RegisterComponent<DecorButtonTrigger>();
    engine::RegisterComponent<CutSceneManager>();
    engine::RegisterComponent<TutorialManager>();
    engine::RegisterComponent<NewTutorialManager>();
    engine::RegisterComponent<AchievementManager>();
    engine::RegisterComponent<AchievementUI>();
}

}  // namespace ChefMouse
