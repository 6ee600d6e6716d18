// CutSceneManager: the chef scenes' opening cut scene, played once per installation ("cutscene").
// While it plays the game's UI, touch controls, third-person camera and player are off and the cut
// scene's camera and canvas on; then it hands over to the scene's tutorial object. A rewarded video
// skips it.
//
// The hand-over runs once: a skip video's reward that arrives after the cut scene ended (or a second
// one) changes nothing, so it never switches the main camera off again.
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"

namespace ChefMouse {

class CutSceneManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CutSceneManager";
    static void Reflect(engine::TypeBuilder<CutSceneManager>& t);

    // scene
    engine::Ref<engine::GameObject> canvasui;             // the game UI
    engine::Ref<engine::GameObject> touchControlsCanvas;  // the touch controls
    engine::Ref<engine::GameObject> thirdpersoncamera;
    engine::Ref<engine::GameObject> thirdperson;  // the player
    engine::Ref<engine::GameObject> maincamera;
    engine::Ref<engine::GameObject> tutorialmanager;  // the tutorial object, switched on at the end
    engine::Ref<engine::GameObject> cutCam;           // the cut scene's camera; left on at the end
    engine::Ref<engine::GameObject> cutscenecanvas;   // the cut scene's UI
    // [Units: s] [Limit: >= 0] how long the cut scene's camera shows before the hand-over; 0 hands
    // over on the next frame
    float cutSceneSeconds = 0;

    void OnEnable() override;

    void letsgo();
    void tutorialistart();
    void skipcutscene();

private:
    bool handedOver_ = false;
};

}  // namespace ChefMouse
