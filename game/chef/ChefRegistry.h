// Registration of the chef game's component types by name.
#pragma once

namespace ChefMouse {
// GameManagerCheff, MouseMovement (the player's walking)
void RegisterManagerComponents();
}  // namespace ChefMouse
