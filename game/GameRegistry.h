// Registers every component type of the engine and both games by name for scene files.
#pragma once

namespace game {
void RegisterGameComponents();
}
