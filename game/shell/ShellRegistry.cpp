/*
 * Registers the shell's components with the engine from one explicit list. A new shell component
 * needs both its include and a line in this list.
 */
#include "game/shell/ShellRegistry.h"

#include "game/shell/FakeLoadingScene.h"
#include "game/shell/FakeLoadingScreen.h"
#include "game/shell/FootstepPlayer.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "game/shell/LoadingImageChanger.h"
#include "game/shell/ModeSelect.h"
#include "game/shell/MusicChangeonButton.h"
#include "game/shell/PanelSwitch.h"
#include "game/shell/PrefSwitch.h"
#include "game/shell/RateUs.h"
#include "game/shell/TimedNotice.h"

namespace game {

void RegisterShellComponents() {
    engine::RegisterComponent<FakeLoadingScene>();
    engine::RegisterComponent<FakeLoadingScreen>();
    engine::RegisterComponent<LoadingImageChanger>();
    engine::RegisterComponent<ModeSelect>();
    engine::RegisterComponent<MusicChangeonButton>();
    // Shares its plain class name with the line above; the namespace tells them apart.
    engine::RegisterComponent<GrannyCat::MusicChangeonButton>();
    engine::RegisterComponent<FootstepPlayer>();
    engine::RegisterComponent<GrannyHitRandomSound>();
    engine::RegisterComponent<PanelSwitch>();
    engine::RegisterComponent<PrefSwitch>();
    engine::RegisterComponent<TimedNotice>();
    // Both panels derive from RateUsPanel, which is not registered itself: it has no kTypeName and
    // needs its texts to be constructed.
    engine::RegisterComponent<RateUs>();
    engine::RegisterComponent<GrannyCat::RateUs>();
}

}  // namespace game
