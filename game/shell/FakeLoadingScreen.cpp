/*
 * Fills a bar on an overlay, then swaps the overlay for another object; OnEnable empties the bar
 * and OnDisable rearms the swap.
 */
#include "game/shell/FakeLoadingScreen.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void FakeLoadingScreen::OnEnable() {
    world().time().timeScale = 1;
    if (!filBar)
        engine::Log::WarnOnce("FakeLoadingScreen.filBar", "FakeLoadingScreen " + gameObject().Path() +
                                                              ": filBar is not set; the bar is not drawn");
    bar_.Reset(filBar.Get());
}

void FakeLoadingScreen::Update() {
    // Once the bar is full the time scale is no longer forced.
    if (!bar_.IsFull()) {
        // Something behind the overlay may have paused the game; the bar must still move.
        world().time().timeScale = 1;
        bar_.Advance(world().time().deltaTime, filBar.Get(), LoadingText.Get());
    }
    if (bar_.IsFull() && !oneTime) {
        // Set before the hide, because hiding leads to OnDisable, which clears it; the other order
        // could leave it true and block the next reveal.
        oneTime = true;
        if (engine::GameObject* screen = Screen.Get()) screen->SetActive(true);
        gameObject().SetActive(false);
    }
}

void FakeLoadingScreen::OnDisable() {
    oneTime = false;
}

void FakeLoadingScreen::Reflect(engine::TypeBuilder<FakeLoadingScreen>& t) {
    t.Field("filBar", &FakeLoadingScreen::filBar)
        .Field("Screen", &FakeLoadingScreen::Screen)
        .Field("LoadingText", &FakeLoadingScreen::LoadingText)
        .Field("oneTime", &FakeLoadingScreen::oneTime);
}

}  // namespace game
