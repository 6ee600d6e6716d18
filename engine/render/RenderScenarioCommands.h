// The render module's part of the scenario commands: a ParticleSystem counts for `expect playing`
// (engine/scenario/ScenarioCommands.h).
#pragma once

namespace engine {
void RegisterRenderScenarioCommands();
}
