// AudioDevice: where the AudioSystem's voices become sound. The game thread owns the truth (which
// voices play, where, how loud); once a frame the system hands the device the complete list. Headless
// worlds use NullAudioDevice, which plays nothing and records what was started; the desktop asks for
// the SDL device (SdlAudioDevice.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ring.h"

namespace engine {

class AudioClip;

// One voice as the device must play it now.
struct AudioVoice {
    uint32_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // [Units: s] into the clip; read by a device when it first sees the voice
    float gain = 1;       // source volume x one-shot scale x master volume; 0 when muted
    float pitch = 1;      // [Limit: >= 0] playback rate
    bool loop = false;
    bool paused = false;  // the source is paused or the whole system is
};

// A sound that started playing, as tests read it.
struct AudioPlayRecord {
    std::string clip;      // the clip's name ("meow")
    std::string clipPath;  // its content path ("audio/meow.wav")
    std::string source;    // the AudioSource's object path ("Canvas/Buttons/Play")
    bool oneShot = false;
    bool loop = false;
    float volume = 1;         // the voice's gain when it started
    double time = 0;          // [Units: s] game time
    double unscaledTime = 0;  // [Units: s]
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;
    // A voice started; it appears in the next Sync.
    virtual void OnPlay(const AudioPlayRecord& record) { (void)record; }
    // Once a frame, after the system advanced its voices: everything that should sound now. A voice
    // missing from the list has stopped.
    virtual void Sync(std::span<const AudioVoice> voices) = 0;
    // Output frames produced so far (0 for a device that produces none); for diagnostics.
    virtual int64_t mixedFrames() const { return 0; }
};

// Plays nothing; keeps a log of what started (the newest kMaxLog entries, in a ring whose records
// keep their string buffers, so a started sound allocates nothing).
class NullAudioDevice : public AudioDevice {
public:
    static constexpr size_t kMaxLog = 4096;
    static constexpr size_t kRecordChars = 48;  // [Units: chars] each string's buffer in the ring

    std::string_view name() const override { return "null"; }
    void OnPlay(const AudioPlayRecord& record) override;
    void Sync(std::span<const AudioVoice> voices) override { voiceCount_ = int(voices.size()); }

    const Ring<AudioPlayRecord>& log() const { return log_; }
    void ClearLog() { log_.Clear(); }
    // Log entries of the clip named `clip` (all clips when empty).
    int CountPlays(std::string_view clip = {}) const;
    // Voices in the last Sync.
    int voiceCount() const { return voiceCount_; }

private:
    static void PrepareRecord(AudioPlayRecord& r);
    Ring<AudioPlayRecord> log_{kMaxLog, PrepareRecord};
    int voiceCount_ = 0;
};

}  // namespace engine
