/*
 * Runs an endless coroutine that fades an image's alpha out, swaps the picture, fades it in and
 * waits. OnEnable starts it and OnDisable stops it through the stored handle. The image is looked
 * up again after every frame wait, and the cycle ends if it is gone.
 */
#include "game/shell/LoadingImageChanger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void LoadingImageChanger::OnEnable() {
    // An empty list must not start the cycle: ShowNextPicture takes a remainder by the list's
    // size.
    if (loadingSprites.empty()) return;
    if (!loadingImage) {
        engine::Log::WarnOnce(
            "LoadingImageChanger.loadingImage",
            "LoadingImageChanger " + gameObject().Path() + ": loadingImage is not set; no pictures cycle");
        return;
    }
    cycle_ = StartCoroutine(Cycle());
}

void LoadingImageChanger::OnDisable() {
    // Deactivation ends the sequence anyway; a component disabled on its own must not keep a second
    // cycle running when it is enabled again.
    if (cycle_) StopCoroutine(cycle_);
    cycle_ = {};
}

void LoadingImageChanger::ShowNextPicture() {
    const int count = int(loadingSprites.size());
    // The second remainder handles a negative stored index. With three pictures, 2 wraps to 0, and
    // -5 gives -1, then 2.
    currentIndex = ((currentIndex + 1) % count + count) % count;
    if (engine::Image* image = loadingImage.Get()) image->sprite = loadingSprites[size_t(currentIndex)];
}

engine::Coroutine LoadingImageChanger::Cycle() {
    for (;;) {
        for (const float target : {0.0f, 1.0f}) {
            if (target == 1.0f) ShowNextPicture();
            engine::Image* image = loadingImage.Get();
            if (!image) co_return;
            // Starting from the current alpha avoids a jump when an earlier cycle stopped
            // mid-fade.
            const float start = image->color.a;
            double elapsed = 0;
            // A zero duration skips the loop, and with it the division, so the target alpha is set
            // at once.
            while (elapsed < double(fadeDuration)) {
                const float t = std::clamp(float(elapsed / double(fadeDuration)), 0.0f, 1.0f);
                image->color.a = start + t * (target - start);
                elapsed += double(world().time().deltaTime);
                co_await engine::NextFrame{};
                image = loadingImage.Get();
                if (!image) co_return;
            }
            // The loop ends before the blend is sure to reach 1, so the exact target is written
            // here.
            image->color.a = target;
        }
        co_await engine::WaitSeconds{changeInterval};
    }
}

void LoadingImageChanger::Reflect(engine::TypeBuilder<LoadingImageChanger>& t) {
    t.Field("loadingImage", &LoadingImageChanger::loadingImage)
        .Field("loadingSprites", &LoadingImageChanger::loadingSprites)
        .Field("fadeDuration", &LoadingImageChanger::fadeDuration)
        .Field("changeInterval", &LoadingImageChanger::changeInterval)
        .Field("currentIndex", &LoadingImageChanger::currentIndex);
}

}  // namespace game
