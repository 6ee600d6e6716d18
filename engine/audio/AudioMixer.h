// AudioMixer: adds voices into an interleaved stereo float buffer, resampling each clip to the output
// rate with its pitch (linear interpolation). Pure and allocation-free, so the SDL device can call it
// on the audio thread and tests can check it sample by sample.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class AudioClip;

struct MixVoice {
    uint32_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double frame = 0;  // read position in clip frames
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    bool done = false;  // a non-looping voice that reached its end
};

// Adds every playing voice into `out` (stereo frames at `outputRate` Hz; `out` is not cleared) and
// advances them. Mono clips go to both channels. Samples are in -1..1; the sum is not clipped.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, int outputRate);

// Clamps a mixed buffer into -1..1.
void ClipSamples(std::span<float> buffer);

}  // namespace engine
