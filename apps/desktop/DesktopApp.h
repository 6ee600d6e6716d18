// DesktopApp: the game in a window (SDL2 + OpenGL), or a scenario drawn offscreen with screenshots.
// Each frame: SDL events become input (Controls.h), the world steps by the real time since the last
// frame, and the renderer draws the scene, its UI, a full-screen ad when one shows, the crosshair, the
// controls help line and (F3) the frame-time overlay; the swap waits for the display (vsync).
#pragma once

#include "apps/common/AppOptions.h"

namespace engine {
class World;
}

namespace app {

// Runs the desktop front end on `world` (build list loaded). With options.scenario set it runs that
// scenario offscreen (its `screenshot` lines write pictures; --screenshot writes the last frame) and
// returns the number of failures as the exit status; otherwise it plays from build index 0 until the
// window closes. Returns 2 when no window or GL context can be made.
int RunDesktop(const AppOptions& options, engine::World& world);

}  // namespace app
