// Registers every engine component type by name, so scene files can use them, and wires the
// engine's services to each other in a world.
#pragma once

namespace engine {

class World;

void RegisterEngineComponents();
// Connects the services of one world: taps on the screen reach colliders through physics ray casts.
void InstallEngineServices(World& world);
// The engine modules' scenario commands beyond the runner's own (input: move, axis, ...; anim:
// expect anim; audio: expect clip; audio and render: what expect playing reads).
void RegisterEngineScenarioCommands();

}  // namespace engine
