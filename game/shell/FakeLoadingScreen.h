// FakeLoadingScreen: the loading bar as an overlay inside a scene. It runs the game at time scale 1
// while it fills (5 s), then reveals `Screen` (when set) and hides its own object. Hiding clears
// `oneTime`, so the overlay runs again, in full, every time it is shown.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/shell/LoadingBar.h"

namespace game {

class FakeLoadingScreen : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FakeLoadingScreen";

    engine::Ref<engine::Image> filBar;       // fill amount 0 to 1
    engine::Ref<engine::GameObject> Screen;  // shown when the bar is full; may be empty
    engine::Ref<engine::Text> LoadingText;   // "N%"
    bool oneTime = false;                    // the reveal ran during this showing

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<FakeLoadingScreen>& t);

private:
    LoadingBar bar_;
};

}  // namespace game
