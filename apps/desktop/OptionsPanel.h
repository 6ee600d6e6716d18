// OptionsPanel: the desktop's own settings, where a player finds them: sound effects (the games'
// "CanPlaySounds" switch), music (muted on every music player's source) and fullscreen. Esc opens it
// where the game has no pause panel (the menu, the fail panel) and it shows beside the game's pause
// panel whenever that is open, so the same three switches are one key away everywhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class World;
}
namespace game {
class MusicChangeonButton;
}

namespace app {

class OptionsPanel {
public:
    bool open = false;  // opened by Esc where the game has no pause panel
    // Told of each preference the panel writes (the session's recording keeps them).
    std::function<void(std::string_view key)> prefWritten;
    // "Save recording": writes the session as a scenario file; returns what to tell the player.
    std::function<std::string()> saveRecording;
    std::string lastSaved;  // the last save's message, shown under its button

    // Draws the panel (ImGui) while open, or beside the pause panel when `besidePause`. `fullscreen`
    // tells the window's state; `toggleFullscreen` changes it.
    void Draw(engine::World& world, glm::vec2 viewport, bool besidePause, bool fullscreen,
              const std::function<void()>& toggleFullscreen);
    // Mutes or unmutes every music player's source to the stored music switch (each frame: scenes
    // load their own players).
    void ApplyMusic(engine::World& world);

private:
    std::vector<game::MusicChangeonButton*> players_;  // reused every frame
};

}  // namespace app
