// Registers every engine component type by name, so scene files can use them, and wires the
// engine's services to each other in a world.
#pragma once

namespace engine {

class World;

void RegisterEngineComponents();
// Connects the services of one world: taps on the screen reach colliders through physics ray casts.
void InstallEngineServices(World& world);
// The scenario commands of the input layer: `move X Y`, `look DX DY`, `key NAME down|up|press`.
void RegisterEngineScenarioCommands();

}  // namespace engine
