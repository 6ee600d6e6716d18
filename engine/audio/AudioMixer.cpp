/*
 * Resamples each voice by stepping a fractional read position through its clip, and adds the
 * blended samples to the shared stereo buffer. The position and the done flag live in the voice,
 * so the next call continues where this one stopped. ClipSamples is a separate pass, meant for
 * after the last voice has been added.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
}

void MixVoices(std::span<MixVoice> voices, std::span<float> out, int outputRate) {
    const size_t outFrames = out.size() / 2;
    for (MixVoice& v : voices) {
        if (v.done || v.paused || !v.clip || outputRate <= 0) continue;
        const AudioClip& clip = *v.clip;
        const int64_t frames = clip.frames();
        if (frames <= 0) {
            v.done = true;
            continue;
        }
        const std::span<const int16_t> s = clip.samples();
        const int ch = clip.channels();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 steps by 0.5 into 44100 Hz
        // output. At pitch 0 the voice stays on one frame.
        const double step = double(std::max(v.pitch, 0.0f)) * double(clip.sampleRate()) / double(outputRate);
        const double length = double(frames);
        for (size_t i = 0; i < outFrames; ++i) {
            if (v.frame >= length) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                // Keeps the overshoot instead of restarting at 0: position 100.5 in a 100-frame
                // clip becomes 0.5, so the loop stays in time.
                v.frame = std::fmod(v.frame, length);
            }
            int64_t a = int64_t(v.frame);
            // The last frame blends into the first when looping and into itself otherwise, so the
            // index stays inside the clip.
            int64_t b = a + 1 < frames ? a + 1 : (v.loop ? 0 : a);
            float t = float(v.frame - double(a));
            float l0 = s[size_t(a * ch)], l1 = s[size_t(b * ch)];
            float left = (l0 + (l1 - l0) * t) * kSampleScale;
            float right = left;
            if (ch == 2) {
                float r0 = s[size_t(a * ch + 1)], r1 = s[size_t(b * ch + 1)];
                right = (r0 + (r1 - r0) * t) * kSampleScale;
            }
            out[2 * i] += left * v.gain;
            out[2 * i + 1] += right * v.gain;
            v.frame += step;
        }
    }
}

void ClipSamples(std::span<float> buffer) {
    for (float& x : buffer) x = std::clamp(x, -1.0f, 1.0f);
}

}  // namespace engine
