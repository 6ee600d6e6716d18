// AudioClip: a sound loaded from a WAV file in content/ (PCM, 8- or 16-bit, mono or stereo, any
// rate), kept in memory as 16-bit samples. Clips are shared through the world's AssetCache; a scene
// field names one by its content path ("audio/meow.wav").
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Status.h"

namespace engine {

class World;

class AudioClip {
public:
    // The clip's name is the file's stem: "meow" for "audio/meow.wav".
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int channels() const { return channels_; }      // 1 or 2
    int sampleRate() const { return sampleRate_; }  // [Units: Hz]
    int64_t frames() const { return int64_t(samples_.size()) / channels_; }
    float length() const { return float(double(frames()) / double(sampleRate_)); }  // [Units: s]
    // Interleaved by channel, full 16-bit range.
    std::span<const int16_t> samples() const { return samples_; }

    // Parses WAV file bytes. A failure reads "<path>: <what is wrong>".
    static Result<std::shared_ptr<AudioClip>> ParseWav(std::span<const uint8_t> bytes, std::string_view path);
    // A clip made in code (tests, generated tones).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);

private:
    std::string name_;
    std::string path_;
    int channels_ = 1;
    int sampleRate_ = 22050;
    std::vector<int16_t> samples_;
};

// The clip at content path `path` through the world's AssetCache, or null with one logged error naming
// the file and what is wrong (missing, not a WAV, unsupported format, truncated).
std::shared_ptr<AudioClip> LoadAudioClip(World& world, std::string_view path);

// A scene field names a clip by its content path; null clears. A clip that cannot be loaded is logged
// and leaves the field empty, so the scene still loads (the sound is simply missing). Lists of clips
// use the generic list conversion.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static constexpr const char* kName = "audio clip";
    static bool FromValue(const Value& v, std::shared_ptr<AudioClip>& out, LoadContext& ctx,
                          std::string& error);
    static Value ToValue(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace engine
