// Registration of the chef game's component types by name.
#pragma once

namespace ChefMouse {
// GameManagerCheff, MouseMovement (the player's walking)
void RegisterManagerComponents();
// MouseManager, CarrySystem, AIFollowMouse, ItemCheff and the chef's AI (the prank loop)
void RegisterPrankComponents();
// ItemBtn (the prank item buttons) and GrannySelection (the opponent's looks)
void RegisterShopComponents();
}  // namespace ChefMouse
