// Registration of the chef game's component types by name.
#pragma once

namespace ChefMouse {
// GameManagerCheff
void RegisterManagerComponents();
}  // namespace ChefMouse
