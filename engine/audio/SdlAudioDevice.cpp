#include "engine/audio/SdlAudioDevice.h"

#ifdef PRANK_HAVE_SDL_AUDIO

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kOutputRate = 44100;   // [Units: Hz] SDL converts if the device wants another
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
constexpr size_t kMaxDeviceVoices = 128;

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        if (device_) SDL_CloseAudioDevice(device_);
        // Released here, on the game thread, after the callback has stopped for good.
        voices_.clear();
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // On failure the subsystem is shut again.
    Status Open() {
        voices_.reserve(kMaxDeviceVoices);
        Status device = TryOpen(nullptr);
        if (device.ok) return device;
        Log::Warning("SDL audio: no output device (" + device.message + "); using the \"dummy\" driver");
        return TryOpen("dummy");
    }

    std::string_view name() const override { return name_; }
    int64_t mixedFrames() const override { return mixed_.load(std::memory_order_relaxed); }

    void Sync(std::span<const AudioVoice> voices) override {
        SDL_LockAudioDevice(device_);
        // Unlisted voices drop their clip here, on the game thread, never in the callback.
        std::erase_if(voices_, [&](const MixVoice& m) {
            return std::none_of(voices.begin(), voices.end(),
                                [&](const AudioVoice& v) { return v.id == m.id; });
        });
        for (const AudioVoice& v : voices) {
            auto it =
                std::find_if(voices_.begin(), voices_.end(), [&](const MixVoice& m) { return m.id == v.id; });
            if (it == voices_.end()) {
                if (voices_.size() >= kMaxDeviceVoices || !v.clip) continue;
                MixVoice m;
                m.id = v.id;
                m.clip = v.clip;
                m.frame = v.position * double(v.clip->sampleRate());
                voices_.push_back(std::move(m));
                it = voices_.end() - 1;
            }
            // A voice the mixer already finished stays finished until the game thread drops it.
            it->gain = v.gain;
            it->pitch = v.pitch;
            it->loop = v.loop;
            it->paused = v.paused;
        }
        SDL_UnlockAudioDevice(device_);
    }

private:
    Status TryOpen(const char* driver) {
        if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (initialised != 0) return Status::Fail(std::string("SDL_InitSubSystem(audio): ") + SDL_GetError());
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            Status failed = Status::Fail(std::string("SDL_OpenAudioDevice: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return failed;
        }
        initialised_ = true;
        const char* current = SDL_GetCurrentAudioDriver();
        name_ = std::string("sdl:") + (current ? current : "?");
        rate_ = have.freq;
        Log::Info("SDL audio: " + name_ + ", " + std::to_string(rate_) + " Hz");
        SDL_PauseAudioDevice(device_, 0);
        return Status::Ok();
    }

    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        std::span<float> out(reinterpret_cast<float*>(stream), size_t(len) / sizeof(float));
        std::fill(out.begin(), out.end(), 0.0f);
        // SDL holds the device lock around the callback, so Sync never runs during a mix.
        MixVoices(self->voices_, out, self->rate_);
        ClipSamples(out);
        self->mixed_.fetch_add(int64_t(out.size() / 2), std::memory_order_relaxed);
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;  // this device holds one reference on SDL's audio subsystem
    std::string name_ = "sdl";
    int rate_ = kOutputRate;
    std::vector<MixVoice> voices_;
    std::atomic<int64_t> mixed_{0};
};

}  // namespace

Result<std::unique_ptr<AudioDevice>> OpenSdlAudioDevice() {
    auto device = std::make_unique<SdlAudioDevice>();
    if (Status opened = device->Open(); !opened.ok) return opened;
    return std::unique_ptr<AudioDevice>(std::move(device));
}

}  // namespace engine

#else

namespace engine {

Result<std::unique_ptr<AudioDevice>> OpenSdlAudioDevice() {
    return Status::Fail("this build has no SDL2 audio (SDL2 was not found when it was configured)");
}

}  // namespace engine

#endif
