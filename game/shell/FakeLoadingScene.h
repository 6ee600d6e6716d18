// FakeLoadingScene: a splash or transition screen. Its bar fills in 5 s of game time (standing still
// while the game is paused), the text counts "0%" to "100%", and in the frame the bar is full it loads
// `sceneName`, once in its lifetime: `oneTime` is never cleared, so showing the screen again refills
// the bar without loading again.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/shell/LoadingBar.h"

namespace game {

class FakeLoadingScene : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FakeLoadingScene";

    engine::Ref<engine::Image> filBar;      // drawn by its fill amount, 0 to 1
    std::string sceneName;                  // the scene loaded when the bar is full
    bool oneTime = false;                   // set once the load was requested
    engine::Ref<engine::Text> LoadingText;  // "N%"

    // Puts the game's time scale back to 1 (bound to a button or an animation event).
    void TimeScaleOn();

    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<FakeLoadingScene>& t);

private:
    LoadingBar bar_;
};

}  // namespace game
