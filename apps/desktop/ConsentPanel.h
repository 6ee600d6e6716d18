// ConsentPanel: the consent SDK's form on the desktop, a modal "Privacy choices" window over the game
// while the simulated consent service shows a form. The player consents or does not; the answer goes
// to the service, which keeps it beside the saved progress.
#pragma once

namespace engine {
class World;
}

namespace app {

class ConsentPanel {
public:
    // True while the form is up (input goes to the panel only).
    static bool Showing(engine::World& world);
    // Returns the scenario command of the player's answer ("consent answer accept"), or null.
    const char* Draw(engine::World& world);
};

}  // namespace app
