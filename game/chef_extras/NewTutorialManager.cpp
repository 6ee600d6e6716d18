/*
 * Leads the player through a chain of panels and records completion under one stored key. OnEnable
 * decides from that key and the cut scene's key whether to wait, run or switch itself off. The
 * first four step ends share EndStep, while the fifth pays and puts finalpanel on a timer.
 * showtutorial and finall both write the completion key, after which Finished() makes the step
 * ends return early.
 */
#include "game/chef_extras/NewTutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/chef_extras/Achievements.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace ChefMouse {

namespace k = game::prefkey;

void NewTutorialManager::Reflect(engine::TypeBuilder<NewTutorialManager>& t) {
    using N = NewTutorialManager;
    ReflectPanels(t);
    t.Field("touchControlsCanvas", &N::touchControlsCanvas);
    t.Op("showtutorial", &N::showtutorial)
        .Op("firsttutorialend", &N::firsttutorialend)
        .Op("secondtutorialend", &N::secondtutorialend)
        .Op("thirdtutorialend", &N::thirdtutorialend)
        .Op("fourthtutorialend", &N::fourthtutorialend)
        .Op("fifthtutorialend", &N::fifthtutorialend)
        .Op("finalpanel", &N::finalpanel)
        .Op("finall", &N::finall);
}

bool NewTutorialManager::Finished() const {
    return world().prefs().GetInt(k::kNewtutorial) != 0;
}

// The three checks run in turn, as written: waiting for the cut scene switches the object off but
// still hides the controls (the cut scene hides them too) and readies the first panel for later.
void NewTutorialManager::OnEnable() {
    engine::PrefStore& prefs = world().prefs();
    // OnDisable shows the touch controls, so the hiding below has to follow this switch-off to
    // have the last word.
    if (prefs.GetInt(k::kCutscene) == 0) gameObject().SetActive(false);
    const int finished = prefs.GetInt(k::kNewtutorial);
    if (finished == 0) {
        game::SetShown(touchControlsCanvas, *this, "touchControlsCanvas", false);
        // The first panel is found by position, so the order of this object's children matters:
        // child 0 must be that panel.
        if (transform().childCount() > 0)
            transform().GetChild(0)->gameObject().SetActive(true);
        else
            engine::Log::WarnOnce("NewTutorialManager.NoFirstPanel",
                                  "NewTutorialManager: no first child (the first panel) on " +
                                      gameObject().Path() + "; the tutorial shows nothing");
    } else if (finished == 1) {
        game::SetShown(touchControlsCanvas, *this, "touchControlsCanvas", true);
        gameObject().SetActive(false);
    }
}

void NewTutorialManager::OnDisable() {
    game::SetShown(touchControlsCanvas, *this, "touchControlsCanvas", true);
}

// The key set here is the one checked on entry, so a second call returns before it asks for the
// achievements again.
void NewTutorialManager::showtutorial() {
    if (Finished()) return;
    game::SetShown(firsttutorial, *this, "firsttutorial", true);
    world().prefs().SetInt(k::kNewtutorial, 1);
    if (AchievementManager* achievements = AchievementManager::instance.Get()) {
        achievements->UnlockByID(std::string(kFirstAchievement));
        achievements->UnlockByID(std::string(kTutorialAchievement));
    } else {
        engine::Log::WarnOnce(
            "NewTutorialManager.NoAchievements",
            "NewTutorialManager: no AchievementManager; the tutorial's achievements stay locked");
    }
}

// Common end of steps one to four. Finished() is checked first, so after completion no further
// panel opens and no coins are paid. nextField is the name of the field passed as next and has to
// match it.
void NewTutorialManager::EndStep(const engine::Ref<engine::GameObject>& next, std::string_view nextField) {
    if (Finished()) return;
    game::SetShown(next, *this, nextField, true);
    PayTutorialStep(*this, coinsparticles);
}

void NewTutorialManager::firsttutorialend() {
    EndStep(secondtutorial, "secondtutorial");
}
void NewTutorialManager::secondtutorialend() {
    EndStep(thirdtutorial, "thirdtutorial");
}
void NewTutorialManager::thirdtutorialend() {
    EndStep(fourthtutorial, "fourthtutorial");
}
void NewTutorialManager::fourthtutorialend() {
    EndStep(fifthtutorial, "fifthtutorial");
}

// There is no next panel to show at once, so this step pays and leaves the final panel to the
// timer. It does not store completion: the tutorial still counts as unfinished until showtutorial
// or finall runs.
void NewTutorialManager::fifthtutorialend() {
    if (Finished()) return;
    PayTutorialStep(*this, coinsparticles);
    Invoke("finalpanel", kFinalPanelSeconds);
}

// Finished() is not checked, so the panel still appears if the tutorial was completed during the
// two seconds of waiting.
void NewTutorialManager::finalpanel() {
    game::SetShown(finaltutorial, *this, "finaltutorial", true);
}

// This works whether or not the tutorial is finished: a repeated call stores the same 1 and moves
// the player to playerpos again. Switching the object off is left to the end, after the panel, the
// controls and the player are in place.
void NewTutorialManager::finall() {
    world().prefs().SetInt(k::kNewtutorial, 1);
    game::SetShown(finaltutorial, *this, "finaltutorial", true);
    game::SetShown(touchControlsCanvas, *this, "touchControlsCanvas", true);
    MovePlayerTo(*this, player, playerpos);
    gameObject().SetActive(false);
}

}  // namespace ChefMouse
