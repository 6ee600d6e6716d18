// Scenario commands that drive the input (docs/input.md, "Scenario commands"): move, axis, look, key,
// stick, tapscreen and hold, in the one table of scenario commands (`prank --list-commands`).
#pragma once

namespace engine {
void RegisterInputScenarioCommands();
}
