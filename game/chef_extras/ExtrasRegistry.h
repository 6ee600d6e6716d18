// Registration of the chef scenes' extras by name.
#pragma once

namespace ChefMouse {
// PlayerSelection (the chef scenes' cat chooser) and ChangeMouseTexture (mouse skins and kittens)
void RegisterExtrasComponents();
}  // namespace ChefMouse
