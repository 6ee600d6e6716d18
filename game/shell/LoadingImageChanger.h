// LoadingImageChanger: cycles a loading screen's picture through a list. The picture on screen fades
// out, the next one of the list is put in and fades in, stays `changeInterval` seconds, and so on; the
// first one the cycle shows is the second of the list. Showing the screen again resumes from the
// stored `currentIndex`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace game {

class LoadingImageChanger : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LoadingImageChanger";

    engine::Ref<engine::Image> loadingImage;
    std::vector<std::string> loadingSprites;  // texture paths under content/
    float fadeDuration = 1;                   // [Units: s] [Limit: >= 0] one fade, out or in
    float changeInterval = 2;                 // [Units: s] [Limit: >= 0] a picture stays fully shown
    int currentIndex = 0;                     // the picture of the list shown last

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<LoadingImageChanger>& t);

private:
    engine::Coroutine Cycle();
    void ShowNextPicture();

    engine::CoroutineHandle cycle_;
};

}  // namespace game
