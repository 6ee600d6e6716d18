/*
 * Turns WAV bytes into clips of interleaved 16-bit samples and ties those clips to the asset cache
 * and to scene fields. A scene value passes through FromValue to LoadAudioClip, whose loader reads
 * the file and hands the bytes to ParseWav. ParseWav walks the chunks, lets ReadFormat vet the
 * "fmt " chunk, and converts the samples only once both the format and the data are known. Parsing
 * reports a failure as a message in its Result, and LoadAudioClip is the place that logs it.
 * FromSamples builds a clip directly, without parsing or the cache.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/AssetCache.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

uint16_t U16(const uint8_t* p) {
    // Building the number from single bytes works on any host byte order and at unaligned
    // addresses. The bytes 0x44 0xAC give 0xAC44, which is 44100.
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to uint32_t before its shift; a plain p[3] would promote to signed int,
    // and a top byte of 0x80 or more would not fit there after a shift by 24.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) {
    return std::equal(p, p + 4, reinterpret_cast<const uint8_t*>(tag));
}

struct Format {
    uint16_t encoding = 0;
    int channels = 0;
    uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Reads the "fmt " chunk; fails for a format the engine does not play.
Result<Format> ReadFormat(std::span<const uint8_t> chunk) {
    Format f;
    if (chunk.size() < 16)
        return Status::Fail("the \"fmt \" chunk is too short (" + std::to_string(chunk.size()) + " bytes)");
    const uint8_t* p = chunk.data();
    f.encoding = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    uint16_t encoding = f.encoding;
    if (encoding == kFormatExtensible) {
        // The sub-format GUID starts with the plain encoding number.
        if (chunk.size() < 40) return Status::Fail("the extensible \"fmt \" chunk is too short");
        // Only the local copy is replaced, so the checks below see the inner encoding while
        // f.encoding keeps the extensible marker.
        encoding = U16(p + 24);
    }
    if (encoding == kFormatFloat)
        return Status::Fail("unsupported WAV format: " + std::to_string(f.bits) +
                            "-bit float samples (only 8- and 16-bit PCM)");
    if (encoding != kFormatPcm) {
        // "0x", four hex digits and the terminator need 7 bytes; a 16-bit encoding never prints
        // more digits than that.
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%04X", unsigned(encoding));
        return Status::Fail(std::string("unsupported WAV encoding ") + hex +
                            " (compressed; only 8- and 16-bit PCM)");
    }
    if (f.bits != 8 && f.bits != 16)
        return Status::Fail("unsupported WAV format: " + std::to_string(f.bits) +
                            "-bit samples (only 8- and 16-bit PCM)");
    if (f.channels != 1 && f.channels != 2)
        return Status::Fail("unsupported WAV format: " + std::to_string(f.channels) +
                            " channels (only mono and stereo)");
    // The range check keeps zero out of the division in length(), and the upper limit lets
    // ParseWav convert the rate to int without loss.
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate)
        return Status::Fail("bad sample rate " + std::to_string(f.sampleRate) + " Hz");
    // Channels and bits are already restricted here, so the product is 1, 2 or 4, as in 2 * 16 / 8
    // = 4 for 16-bit stereo. A format that passes therefore has a nonzero block align, which
    // ParseWav divides by.
    if (f.blockAlign != f.channels * f.bits / 8)
        return Status::Fail("inconsistent \"fmt \" chunk: block align " + std::to_string(f.blockAlign) +
                            " for " + std::to_string(f.channels) + " channel(s) of " +
                            std::to_string(f.bits) + " bits");
    return f;
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::ParseWav(std::span<const uint8_t> bytes,
                                                       std::string_view path) {
    auto fail = [&](const std::string& what) { return Status::Fail(std::string(path) + ": " + what); };
    if (bytes.size() < 12)
        return fail("too short to be a WAV file (" + std::to_string(bytes.size()) + " bytes)");
    if (!Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        return fail("not a WAV file (no RIFF/WAVE header)");

    Format format;
    bool haveFormat = false;
    std::span<const uint8_t> data;
    bool haveData = false;
    size_t at = 12;
    // Fewer than 8 bytes at the end cannot hold a chunk header and are ignored. The test also
    // covers `at` landing one past the end, when the last chunk has an odd size and its pad byte
    // is absent.
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        uint64_t size = U32(header + 4);
        std::string id(reinterpret_cast<const char*>(header), 4);
        at += 8;
        uint64_t left = bytes.size() - at;
        // The declared size is compared with what is left before any span is made, so subspan
        // below stays inside the buffer.
        if (size > left)
            return fail("truncated: the \"" + id + "\" chunk declares " + std::to_string(size) +
                        " bytes but only " + std::to_string(left) + " follow");
        std::span<const uint8_t> chunk = bytes.subspan(at, size_t(size));
        // The two chunks may come in either order, and chunks with other ids are stepped over. If
        // one kind repeats before the other is found, the later one wins.
        if (id == "fmt ") {
            Result<Format> read = ReadFormat(chunk);
            if (!read.ok) return fail(read.message);
            format = read.value;
            haveFormat = true;
        } else if (id == "data") {
            data = chunk;
            haveData = true;
        }
        // A 5-byte chunk whose contents start at 20 puts the next header at 20 + 5 + 1 = 26.
        at += size_t(size) + (size & 1);  // chunks are padded to an even length
        if (haveFormat && haveData) break;
    }
    if (!haveFormat) return fail("no \"fmt \" chunk (truncated or not a WAV file)");
    if (!haveData) return fail("no \"data\" chunk (truncated?)");
    // With a block align of 4, 10 data bytes give 2 frames and the last 2 bytes are unused.
    size_t frames = data.size() / size_t(format.blockAlign);  // a trailing partial frame is dropped
    if (frames == 0) return fail("the \"data\" chunk holds no samples");

    auto clip = std::make_shared<AudioClip>();
    clip->path_ = std::string(path);
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->channels_ = format.channels;
    clip->sampleRate_ = int(format.sampleRate);
    size_t count = frames * size_t(format.channels);
    clip->samples_.resize(count);
    if (format.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, so they are centred and then scaled:
        // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (size_t i = 0; i < count; ++i) clip->samples_[i] = int16_t((int(data[i]) - 128) * 256);
    } else {
        // 16-bit samples are already signed; the cast reinterprets the bit pattern, so 0xFFFF
        // becomes -1.
        for (size_t i = 0; i < count; ++i) clip->samples_[i] = int16_t(U16(data.data() + 2 * i));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    assert(channels == 1 || channels == 2);
    assert(sampleRate > 0);
    auto clip = std::make_shared<AudioClip>();
    // The name is copied before the next line moves it away; swapping the two would leave the clip
    // without its name.
    clip->name_ = name;
    clip->path_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->samples_ = std::move(samples);
    // Drops a trailing partial frame, so 5 stereo samples become 4. An empty vector is accepted
    // and gives a clip of 0 frames.
    clip->samples_.resize(clip->samples_.size() - clip->samples_.size() % size_t(channels));
    return clip;
}

std::shared_ptr<AudioClip> LoadAudioClip(World& world, std::string_view path) {
    // An empty path means no sound, so it returns null without logging an error.
    if (path.empty()) return nullptr;
    if (Status inside = CheckContentPath(path); !inside.ok) {
        Log::Error("sound " + inside.message);
        return nullptr;
    }
    return world.assets().GetOrLoad<AudioClip>(
        path, [&world](const std::string& p) -> std::shared_ptr<AudioClip> {
            std::filesystem::path file = world.contentDir() / p;
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                Log::Error(p + ": cannot open the sound file (looked in " + file.string() + ")");
                return nullptr;
            }
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            Result<std::shared_ptr<AudioClip>> clip = AudioClip::ParseWav(bytes, p);
            if (!clip.ok) Log::Error(clip.message);
            return std::move(clip.value);
        });
}

bool FieldTraits<std::shared_ptr<AudioClip>>::FromValue(const Value& v, std::shared_ptr<AudioClip>& out,
                                                        LoadContext& ctx, std::string& error) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (!v.IsString()) return detail::FailType(v, "a content path to a sound file", error);
    // An empty string is let through even if the path check refuses it, because LoadAudioClip maps
    // it to null. A nonempty path that fails the check is an error for the field, whereas a file
    // that fails to load still returns true with a null clip.
    if (Status inside = CheckContentPath(v.AsString()); !v.AsString().empty() && !inside.ok) {
        error = "sound " + inside.message;
        return false;
    }
    out = LoadAudioClip(ctx.world(), v.AsString());
    return true;
}

Value FieldTraits<std::shared_ptr<AudioClip>>::ToValue(const std::shared_ptr<AudioClip>& clip) {
    // A clip made by FromSamples has its name as its path, so that name is what gets written.
    return clip ? Value(clip->path()) : Value();
}

}  // namespace engine
