/*
 * Mixes short ramp clips with MixVoices and compares the interleaved stereo output with values
 * worked out by hand. Voice wraps a clip with its playback settings, and Ramp makes samples whose
 * value tells their position, so an output value shows which clip frame was read. MixVoices also
 * writes frame and done back into the voices, and several tests check that state after the call or
 * carry it into a second one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

MixVoice Voice(std::shared_ptr<AudioClip> clip, float gain = 1, float pitch = 1, bool loop = false) {
    MixVoice v;
    v.clip = std::move(clip);
    v.gain = gain;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

// Sample i is i * 1024 and counts across channels, so a stereo ramp starts 0, 1 on the left and
// right, then 2, 3. Keep frames * channels at 32 or less, because 32 * 1024 no longer fits in
// int16_t.
std::shared_ptr<AudioClip> Ramp(int frames, int rate, int channels = 1) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames * channels; ++i) s.push_back(int16_t(i * 1024));
    return AudioClip::FromSamples("ramp", rate, channels, std::move(s));
}

constexpr float kUnit = 1024.0f / 32768.0f;  // one ramp step

TEST(AudioMixer, MonoGoesToBothChannelsScaledByGain) {
    std::vector<MixVoice> voices{Voice(Ramp(4, 100), 0.5f)};
    std::vector<float> out(8, 0.0f);
    MixVoices(voices, out, 100);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], 0.5f * kUnit * float(i));
        EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], out[size_t(2 * i)]);
    }
}

TEST(AudioMixer, ResamplesWithPitchAndOutputRate) {
    // A 100 Hz clip on a 200 Hz output interpolates half steps; pitch 2 on it plays at the clip's rate.
    std::vector<MixVoice> slow{Voice(Ramp(8, 100))};
    std::vector<float> out(8, 0.0f);
    MixVoices(slow, out, 200);
    // The step is pitch * clip rate / output rate, here 0.5. Output frame 1 reads position 0.5,
    // between ramp values 0 and 1, and frame 3 reads position 1.5.
    EXPECT_FLOAT_EQ(out[2], 0.5f * kUnit);
    EXPECT_FLOAT_EQ(out[6], 1.5f * kUnit);

    std::vector<MixVoice> fast{Voice(Ramp(8, 100), 1, 4)};
    std::fill(out.begin(), out.end(), 0.0f);
    MixVoices(fast, out, 200);
    EXPECT_FLOAT_EQ(out[2], 2 * kUnit);
    EXPECT_FLOAT_EQ(fast[0].frame, 8) << "four output frames at step 2 use the 8 clip frames";
    // Reaching the end exactly doesn't finish the voice. It is marked done in the next call, which
    // finds no frame left and outputs silence.
    EXPECT_FALSE(fast[0].done);
    std::fill(out.begin(), out.end(), 0.0f);
    MixVoices(fast, out, 200);
    EXPECT_TRUE(fast[0].done);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST(AudioMixer, NonLoopingVoiceEndsAndLoopingVoiceWraps) {
    std::vector<MixVoice> voices{Voice(Ramp(3, 100)), Voice(Ramp(3, 100), 1, 1, true)};
    std::vector<float> out(2 * 5, 0.0f);
    MixVoices(voices, out, 100);
    EXPECT_TRUE(voices[0].done);
    EXPECT_FALSE(voices[1].done);
    // frames: 0,1,2 from both; then only the loop: 0,1
    const float expected[] = {0, 2, 4, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i] * kUnit) << i;
}

TEST(AudioMixer, PausedVoiceAddsNothingAndHoldsItsPlace) {
    std::vector<MixVoice> voices{Voice(Ramp(4, 100))};
    voices[0].paused = true;
    // Frame 2 of the ramp isn't zero, so mixing it by mistake would show in the output.
    voices[0].frame = 2;
    std::vector<float> out(8, 0.0f);
    MixVoices(voices, out, 100);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_EQ(voices[0].frame, 2);
}

TEST(AudioMixer, StereoKeepsItsChannelsAndTheSumIsClippedOnRequest) {
    // A gain of 40 lifts one ramp step to 40 / 32 = 1.25. MixVoices leaves that above full scale,
    // and only ClipSamples brings it down to 1.
    std::vector<MixVoice> voices{Voice(Ramp(2, 100, 2), 40)};
    std::vector<float> out(4, 0.0f);
    MixVoices(voices, out, 100);
    EXPECT_FLOAT_EQ(out[1], 40 * kUnit);
    EXPECT_FLOAT_EQ(out[2], 40 * 2 * kUnit);
    ClipSamples(out);
    EXPECT_FLOAT_EQ(out[1], 1);
    EXPECT_FLOAT_EQ(out[0], 0);
}

}  // namespace
}  // namespace engine
