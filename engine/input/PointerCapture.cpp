#include "engine/input/PointerCapture.h"

namespace engine {

void PointerCapture::EnterScene(bool playsCaptured) {
    playsCaptured_ = playsCaptured;
    captured_ = playsCaptured;
    freedForPanel_ = false;
    // The new scene's panels are new to it: one already up frees the pointer at the next FollowPanels.
    panelUp_ = false;
}

void PointerCapture::FollowPanels(bool panelUp) {
    if (panelUp && !panelUp_ && captured_) {
        captured_ = false;
        freedForPanel_ = true;
    }
    if (!panelUp && panelUp_ && freedForPanel_) {
        freedForPanel_ = false;
        captured_ = playsCaptured_;
    }
    panelUp_ = panelUp;
}

void PointerCapture::Toggle() {
    captured_ = !captured_;
    freedForPanel_ = false;
}

void PointerCapture::Release() {
    captured_ = false;
    freedForPanel_ = false;
}

}  // namespace engine
