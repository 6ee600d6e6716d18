// PointerCapture: when a desktop's mouse pointer is captured for looking and when it is free for
// clicking. A scene played with a following camera captures it; a panel that waits for an answer frees
// it while it is up (also one that is up on the scene's first frame), and play takes it back when the
// last such panel closes, unless the player chose by hand (Tab) meanwhile. Losing the window's focus
// frees it. Pure state: the app applies `captured()` to its window.
#pragma once

namespace engine {

class PointerCapture {
public:
    // A scene became the active one; `playsCaptured` when it is looked around with the pointer.
    void EnterScene(bool playsCaptured);
    // Once a frame after the step: whether a panel that needs the pointer is up.
    void FollowPanels(bool panelUp);
    // The player's own choice (Tab): captured becomes free and free captured.
    void Toggle();
    // The window lost the focus: free, and not taken back by a closing panel.
    void Release();

    bool captured() const { return captured_; }

private:
    bool playsCaptured_ = false;
    bool captured_ = false;
    bool panelUp_ = false;        // a panel that needs the pointer was up at the last FollowPanels
    bool freedForPanel_ = false;  // freed for it: play takes the pointer back when it closes
};

}  // namespace engine
