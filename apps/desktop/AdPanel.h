// AdPanel: the simulated ad networks' full-screen ads, drawn as a panel over the game: the network, the
// format, the ad unit and source, a countdown and a close button. An interstitial or app-open ad can be
// closed once its countdown ends (watched). A rewarded video can be closed at any time, but only one
// watched to the end pays: closing it early calls CloseShowing (no reward), closing it after the
// countdown calls FinishShowing (reward, then closed). Banners and medium rectangles show as labelled
// strips where their network placed them on the game's screen (the window above the controls bar, see
// SetScreen), above the game's UI; a click on one is the view's click.
#pragma once

#include <string>

namespace engine {
class World;
class AdServerSim;
struct AdViewRecord;
}  // namespace engine

namespace app {

class AdPanel {
public:
    static constexpr double kInterstitialSeconds = 5;  // [Units: s, unscaled] until it can be closed
    static constexpr double kRewardedSeconds = 10;     // [Units: s, unscaled] a full watch
    static constexpr double kAppOpenSeconds = 3;

    // The server of the world's ad services, or null when the world has none.
    static engine::AdServerSim* ServerOf(engine::World& world);
    // True while a full-screen ad covers the game (input goes to the panel only).
    static bool Showing(engine::World& world);
    // The game's screen in drawable pixels, top-left origin, that banners are placed on; the whole
    // window until set.
    void SetScreen(float left, float top, float right, float bottom);
    // Draws the panel (ImGui) when an ad shows; Escape or the button close it. Returns the scenario
    // command of what the player did ("ads finish", "ads close"), or null.
    const char* Draw(engine::World& world, bool closeRequested);
    // Draws the visible banner and medium-rectangle views at their network's positions (1 dp is a
    // reference pixel of the 1280 x 720 screen).
    void DrawBanners(engine::World& world);
    // A click at (x, y) (drawable pixels) on a visible banner or medium rectangle goes to its network
    // as a click of that view, and is logged; false when no view is there. `command` (when given) is
    // set to the click's scenario command ("ads click-view M UNIT").
    bool ClickBanner(engine::World& world, float x, float y, std::string* command = nullptr);

private:
    struct Rect {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // Where a view is drawn on the screen; 1 dp is a reference pixel of the 1280 x 720 screen.
    Rect ViewRect(const engine::AdViewRecord& v) const;

    bool screenSet_ = false;
    Rect screen_;
};

}  // namespace app
