/*
 * Registers the character controller's component types with the engine, one template call per
 * type. The list is kept by hand: removing or renaming a type stops this from compiling, but a
 * newly written component that is left out gives no error here.
 */
#include "game/controller/ControllerRegistry.h"

#include "engine/core/TypeInfo.h"
#include "game/controller/HoldObjects.h"
#include "game/controller/Inputs.h"
#include "game/controller/LevelPickups.h"
#include "game/controller/LevelView.h"
#include "game/controller/MovementCharacterController.h"

namespace controller {

void RegisterControllerComponents() {
    engine::RegisterComponent<Inputs>();
    engine::RegisterComponent<PlayerInput>();
    engine::RegisterComponent<MobilePlayerInput>();
    engine::RegisterComponent<MovementCharacterController>();
    engine::RegisterComponent<SwimmingController>();
    // These three come from HoldObjects.h. The first two work as a pair, since a character picks
    // up only objects with a LoadableObject, and a LoadableObject shows its hint only to a
    // character with HoldObjects.
    engine::RegisterComponent<HoldObjects>();
    engine::RegisterComponent<LoadableObject>();
    engine::RegisterComponent<ObjectMovementType>();
    engine::RegisterComponent<SkillSwitch>();
    engine::RegisterComponent<EnableDisableAllSkills>();
    engine::RegisterComponent<HandleJumpSkill>();
    engine::RegisterComponent<HandleDoubleJumpSkill>();
    engine::RegisterComponent<HandelDashSkill>();
    engine::RegisterComponent<HandleJetpackSkill>();
    engine::RegisterComponent<HandleSlowFall>();
    engine::RegisterComponent<ChangeSpeedZone>();
    engine::RegisterComponent<Fuel>();
    engine::RegisterComponent<InvertControls>();
    engine::RegisterComponent<Sprint>();
    engine::RegisterComponent<JumpingPlatform>();
    engine::RegisterComponent<Teleport>();
    engine::RegisterComponent<TopDownCamera>();
    engine::RegisterComponent<LevelSceneLoader>();
    engine::RegisterComponent<HelpUI>();
    engine::RegisterComponent<PlatformMover>();
    engine::RegisterComponent<TimedDestroy>();
}

}  // namespace controller
