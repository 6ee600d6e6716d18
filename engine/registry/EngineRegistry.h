// Registers every engine component type by name, so scene files can use them.
#pragma once

namespace engine {
void RegisterEngineComponents();
}
