// Registers the input module's component types by name, so scene files can use them.
#pragma once

namespace engine {
void RegisterInputComponents();
}
