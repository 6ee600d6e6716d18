/*
 * Advances a timed bar each frame and requests a scene load once it is full, with `oneTime`
 * guarding the request across later frames.
 */
#include "game/shell/FakeLoadingScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void FakeLoadingScene::OnEnable() {
    // A missing image only warns: the bar skips a null image but still counts, so the load goes
    // ahead.
    if (!filBar)
        engine::Log::WarnOnce("FakeLoadingScene.filBar", "FakeLoadingScene " + gameObject().Path() +
                                                             ": filBar is not set; the bar is not drawn");
    bar_.Reset(filBar.Get());
}

void FakeLoadingScene::Update() {
    bar_.Advance(world().time().deltaTime, filBar.Get(), LoadingText.Get());
    if (bar_.IsFull() && !oneTime) {
        // Set before the name check, so an empty `sceneName` warns once and not in every later
        // frame.
        oneTime = true;
        if (sceneName.empty()) {
            engine::Log::Warning("FakeLoadingScene " + gameObject().Path() +
                                 ": sceneName is empty; nothing to load");
            return;
        }
        world().LoadScene(sceneName);
    }
}

void FakeLoadingScene::TimeScaleOn() {
    world().time().timeScale = 1;
}

void FakeLoadingScene::Reflect(engine::TypeBuilder<FakeLoadingScene>& t) {
    t.Field("filBar", &FakeLoadingScene::filBar)
        .Field("sceneName", &FakeLoadingScene::sceneName)
        .Field("oneTime", &FakeLoadingScene::oneTime)
        .Field("LoadingText", &FakeLoadingScene::LoadingText);
    t.Op("TimeScaleOn", &FakeLoadingScene::TimeScaleOn);
}

}  // namespace game
