// SessionRecording: the desktop's recording of a played session (engine/scenario/SessionRecorder.h).
// The app hands it every frame and every input it gives the game; F9 or the options panel's "Save
// recording" writes it as a scenario into <data folder>/recordings/, and a crash (a fatal signal) or an
// uncaught exception writes the last part of it there as crash-<time>.scn before the process ends, and
// says where on stderr (and in a message box for an exception). Remote configuration answers are
// kept as they arrive, so a replay is answered the same way.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/gl/UiRenderer.h"
#include "engine/scenario/SessionRecorder.h"
#include "engine/services/ads/ServiceEvent.h"

namespace engine {
class World;
}

namespace app {

class SessionRecording : public engine::gl::UiListener {
public:
    SessionRecording();
    ~SessionRecording() override;
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // Starts recording `world` before it loads `scene`; files go to `folder`. Installs the crash
    // handlers (one recording at a time has them).
    void Begin(engine::World& world, const std::string& scene, uint64_t seed, bool consentRegionEea,
               const std::filesystem::path& folder);
    engine::SessionRecorder& recorder() { return recorder_; }

    static constexpr const char* kCrashNoteName = "last-crash.txt";
    // What to tell the player about a crash of the last session (its file), once; "" when none.
    static std::string TakeCrashNote(const std::filesystem::path& folder);

    // Writes recordings/session-<time>.scn; returns what to tell the player (where, or why not).
    std::string Save();
    const std::filesystem::path& crashFile() const { return crashFile_; }

    // engine::gl::UiListener
    void OnPress(engine::Button& button) override;
    void OnDrag(engine::Component& receiver, int phase, glm::vec2 position, glm::vec2 delta) override;

private:
    engine::SessionRecorder recorder_;
    engine::World* world_ = nullptr;
    engine::EventToken configToken_;
    std::filesystem::path folder_;
    std::filesystem::path crashFile_;
    int saved_ = 0;
};

}  // namespace app
