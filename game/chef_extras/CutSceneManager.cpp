/*
 * Runs a one-time opening scene by switching scene objects on and off. OnEnable checks a stored
 * flag, sets up the scene and starts a chain of delayed calls: letsgo turns on the camera, and
 * tutorialistart hands over after cutSceneSeconds. skipcutscene reaches the same tutorialistart
 * through a rewarded video, and handedOver_ lets only the first arrival do the work.
 */
#include "game/chef_extras/CutSceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void CutSceneManager::Reflect(engine::TypeBuilder<CutSceneManager>& t) {
    using C = CutSceneManager;
    t.Field("canvasui", &C::canvasui)
        .Field("touchControlsCanvas", &C::touchControlsCanvas)
        .Field("thirdpersoncamera", &C::thirdpersoncamera)
        .Field("thirdperson", &C::thirdperson)
        .Field("maincamera", &C::maincamera)
        .Field("tutorialmanager", &C::tutorialmanager)
        .Field("cutCam", &C::cutCam)
        .Field("cutscenecanvas", &C::cutscenecanvas)
        .Field("cutSceneSeconds", &C::cutSceneSeconds);
    t.Op("letsgo", &C::letsgo).Op("tutorialistart", &C::tutorialistart).Op("skipcutscene", &C::skipcutscene);
}

void CutSceneManager::OnEnable() {
    // The flag is stored at the hand-over and not at the start, so a cut scene broken off midway
    // plays again.
    if (world().prefs().GetInt(game::prefkey::kCutscene) != 0) {
        gameObject().SetActive(false);
        return;
    }
    game::SetShown(cutscenecanvas, *this, "cutscenecanvas", true);
    game::SetShown(canvasui, *this, "canvasui", false);
    game::SetShown(touchControlsCanvas, *this, "touchControlsCanvas", false);
    game::SetShown(thirdpersoncamera, *this, "thirdpersoncamera", false);
    game::SetShown(thirdperson, *this, "thirdperson", false);
    Invoke("letsgo", 0);
}

void CutSceneManager::letsgo() {
    game::SetShown(cutCam, *this, "cutCam", true);
    Invoke("tutorialistart", std::max(cutSceneSeconds, 0.0f));
}

void CutSceneManager::tutorialistart() {
    if (handedOver_) {
        engine::Log::Info("CutSceneManager: the cut scene has ended already; the hand-over is not repeated");
        return;
    }
    handedOver_ = true;
    // Stored before the tutorial object is switched on: NewTutorialManager::OnEnable reads this
    // key and switches its own object off while it is 0.
    world().prefs().SetInt(game::prefkey::kCutscene, 1);
    game::SetShown(tutorialmanager, *this, "tutorialmanager", true);
    game::SetShown(maincamera, *this, "maincamera", false);
    game::SetShown(cutscenecanvas, *this, "cutscenecanvas", false);
    game::SetShown(canvasui, *this, "canvasui", true);
    game::SetShown(thirdpersoncamera, *this, "thirdpersoncamera", true);
    game::SetShown(thirdperson, *this, "thirdperson", true);
    CancelInvoke("letsgo");
    CancelInvoke("tutorialistart");  // a skip ended it early: the timed hand-over is not needed
    gameObject().SetActive(false);
}

void CutSceneManager::skipcutscene() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) {
        engine::Log::WarnOnce("CutSceneManager.NoAds",
                              "CutSceneManager: no ad manager; the skip button does nothing");
        return;
    }
    // The pending timed hand-over is not cancelled here, so the cut scene can end by itself while
    // the video is on. The reward then finds handedOver_ set and only logs a line.
    ads->ShowRewardedVideo(game::RewardUserDelegate(this, [this] { tutorialistart(); }));
}

}  // namespace ChefMouse
