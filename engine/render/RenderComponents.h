// Registers the render module's component types by name, so scene files can use them.
#pragma once

namespace engine {
void RegisterRenderComponents();
}
