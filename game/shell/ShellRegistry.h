// Registration of the game shell's component types by name for scene files.
#pragma once

namespace game {
// FakeLoadingScene, FakeLoadingScreen, LoadingImageChanger, ModeSelect, both MusicChangeonButton
// types, FootstepPlayer
void RegisterShellComponents();
}  // namespace game
