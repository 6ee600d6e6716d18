// Registers every engine component type by name, so scene files can use them, and wires the
// engine's services to each other in a world.
#pragma once

namespace engine {

class World;

void RegisterEngineComponents();
// Connects the services of one world: taps on the screen reach colliders through physics ray casts.
void InstallEngineServices(World& world);
// The engine's own scenario commands beyond the core set (input: move, axis, look, key, stick, tapscreen).
void RegisterEngineScenarioCommands();

}  // namespace engine
