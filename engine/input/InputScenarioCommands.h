// Scenario commands that drive the input (docs/input.md, "Scenario commands"):
//   move X Y                     hold the movement axes (move 0 0 lets go)
//   axis NAME VALUE              hold any axis
//   look DX DY                   one frame of look delta
//   key NAME down|up|press       a key; press is down for one frame, then up
//   stick PATH X Y               deflect an on-screen Joystick (stick PATH 0 0 lets go)
//   tapscreen X Y                tap through the main camera at a screen point (pixels)
//   hold PATH down|up            press or let go of an on-screen HoldButton
#pragma once

namespace engine {
void RegisterInputScenarioCommands();
}
