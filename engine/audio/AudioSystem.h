// AudioSystem: the world's voices (what every AudioSource plays), a global pause and a master volume
// like the usual engine's AudioListener, and the device they play on. Audio runs on unscaled time:
// a game paused with time scale 0 keeps its sounds going; the global pause stops them (docs/audio.md).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public WorldSystem {
public:
    // After animation, so sounds that animation events start reach the device in the same frame.
    static constexpr int kOrder = 300;
    // The oldest one-shot gives way to a new voice beyond this.
    static constexpr size_t kMaxVoices = 64;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    int Order() const override { return kOrder; }
    void OnUpdate(float dt) override;

    // global
    // Like AudioListener.pause: every voice holds where it is (sounds started meanwhile wait too).
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // [Limit: 0..1] scales every voice
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    // devices: headless worlds stay on the null device unless the app asks for SDL
    AudioDevice& device() { return *device_; }
    // The null device's log of started sounds; null while another device is in use.
    NullAudioDevice* nullDevice() { return nullDevice_; }
    // Null selects a fresh null device.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    // Opens SDL audio (falling back to its "dummy" driver). On failure logs why, keeps the current
    // device and returns false.
    bool UseSdlDevice();

    // voices, for AudioSource. A voice id is never 0.
    uint32_t StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, bool oneShot,
                        float volumeScale);
    void StopVoice(uint32_t id);
    void StopVoices(const AudioSource& source);
    void PauseVoices(const AudioSource& source, bool paused);
    bool IsPlaying(uint32_t id) const;  // playing and not paused by its source
    bool IsPlaying(const AudioSource& source) const;
    double VoiceTime(uint32_t id) const;  // [Units: s] 0 for a voice that is not playing
    int voiceCount() const { return int(voices_.size()); }

private:
    struct Voice {
        uint32_t id = 0;
        AudioSource* source = nullptr;  // voices are stopped when their source is disabled
        std::shared_ptr<AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1;
        double position = 0;  // [Units: s]
        bool paused = false;  // by its source
        // Started inside a frame: it does not advance until the next one.
        int64_t startFrame = -1;
    };
    const Voice* Find(uint32_t id) const;
    float GainOf(const Voice& v) const;
    bool LoopOf(const Voice& v) const;
    void SyncDevice();

    std::vector<Voice> voices_;
    std::vector<AudioVoice> sync_;  // reused every frame
    AudioPlayRecord record_;        // the started voice's record, reused
    std::unique_ptr<AudioDevice> device_;
    NullAudioDevice* nullDevice_ = nullptr;
    uint32_t nextId_ = 1;
    bool paused_ = false;
    bool warnedVoices_ = false;
    float masterVolume_ = 1;
};

}  // namespace engine
