// The audio module's part of the scenario commands: `expect clip PATH "NAME"|none`, and an
// AudioSource counts for `expect playing` (engine/scenario/ScenarioCommands.h).
#pragma once

namespace engine {
void RegisterAudioScenarioCommands();
}
