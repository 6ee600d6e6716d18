// Registers the navigation components by name for scene files.
#pragma once

namespace engine {
void RegisterNavComponents();
}
