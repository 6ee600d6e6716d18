/*
 * Draws the settings window afresh on each call and writes a changed sound or music switch
 * straight to the world's preferences, then passes its key to prefWritten. The checkboxes start
 * from the stored values, so a change made elsewhere shows on the next draw. Draw only stores the
 * music switch; the audio sources follow when ApplyMusic runs.
 */
#include "apps/desktop/OptionsPanel.h"

#include <imgui.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/shell/MusicChangeonButton.h"
#include "game/shell/SoundSettings.h"

namespace app {

void OptionsPanel::Draw(engine::World& world, glm::vec2 viewport, bool besidePause, bool fullscreen,
                        const std::function<void()>& toggleFullscreen) {
    if (!open && !besidePause) return;
    // The smaller ratio wins: 1920x1080 gives 1.5, so the panel starts 420 pixels right of centre,
    // 30 past the pause panel's half width of 390.
    const float scale = std::min(viewport.x / 1280.0f, viewport.y / 720.0f);
    // Beside the pause panel (520 reference pixels wide, centred), else in the middle of the window.
    const ImVec2 at = besidePause
                          ? ImVec2(viewport.x * 0.5f + 280.0f * scale, viewport.y * 0.5f - 90.0f * scale)
                          : ImVec2(viewport.x * 0.5f, viewport.y * 0.5f);
    ImGui::SetNextWindowPos(at, ImGuiCond_Always, besidePause ? ImVec2(0, 0) : ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowBgAlpha(0.92f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    bool keepOpen = true;
    // A null pointer leaves out the title bar's close button: beside the pause panel, besidePause
    // alone decides whether this window shows.
    ImGui::Begin("Options", besidePause ? nullptr : &keepOpen, flags);
    engine::PrefStore& prefs = world.prefs();
    bool sounds = game::CanPlaySounds(prefs);
    if (ImGui::Checkbox("Sound effects (M)", &sounds)) {
        game::SetSoundsOn(prefs, sounds);
        if (prefWritten) prefWritten(game::kCanPlaySoundsKey);
    }
    bool music = game::MusicOn(prefs);
    if (ImGui::Checkbox("Music", &music)) {
        game::SetMusicOn(prefs, music);
        if (prefWritten) prefWritten(game::prefkey::kMusicMuted);
    }
    bool full = fullscreen;
    // `full` is a throwaway copy; the box shows the new state once the caller passes it in as
    // `fullscreen`.
    if (ImGui::Checkbox("Fullscreen (F11, Alt+Enter)", &full)) toggleFullscreen();
    if (saveRecording) {
        // A bug met in play becomes a file that replays it (docs/scenarios.md, "Recorded sessions").
        if (ImGui::Button("Save recording (F9)")) lastSaved = saveRecording();
        if (!lastSaved.empty()) {
            // Without a wrap limit a long path would stretch the auto-sized window.
            ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
            ImGui::TextWrapped("%s", lastSaved.c_str());
            ImGui::PopTextWrapPos();
        }
    }
    if (!besidePause && ImGui::Button("Close (Esc)")) keepOpen = false;
    ImGui::End();
    if (!keepOpen) open = false;
}

void OptionsPanel::ApplyMusic(engine::World& world) {
    const bool muted = !game::MusicOn(world.prefs());
    players_.clear();
    world.FindObjectsOfType<game::MusicChangeonButton>(players_);
    for (game::MusicChangeonButton* player : players_)
        if (engine::AudioSource* source = player->audioSource.Get()) source->mute = muted;
}

}  // namespace app
