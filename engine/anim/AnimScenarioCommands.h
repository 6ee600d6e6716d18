// The animation module's scenario expectation, `expect anim PATH state|trigger "NAME"`, in the one
// table of scenario commands (engine/scenario/ScenarioCommands.h; `prank --list-commands`).
#pragma once

namespace engine {
void RegisterAnimScenarioCommands();
}
