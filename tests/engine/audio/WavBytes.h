// Builds WAV file bytes in memory for the audio tests, with knobs to break them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavSpec {
    uint16_t encoding = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bits = 16;
    int blockAlign = -1;        // -1: channels x bits / 8
    std::vector<uint8_t> data;  // the data chunk's bytes
    int64_t declaredData = -1;  // -1: data.size(); larger declares bytes that are not there
    bool oddChunkBeforeData = false;
    uint16_t extensibleSubFormat = 1;
};

inline void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}

inline std::vector<uint8_t> MakeWav(const WavSpec& s) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    PutU32(b, 0);  // patched below
    PutTag(b, "WAVE");
    bool ext = s.encoding == 0xFFFE;
    PutTag(b, "fmt ");
    PutU32(b, ext ? 40 : 16);
    PutU16(b, s.encoding);
    PutU16(b, s.channels);
    PutU32(b, s.sampleRate);
    uint16_t align = uint16_t(s.blockAlign >= 0 ? s.blockAlign : s.channels * s.bits / 8);
    PutU32(b, s.sampleRate * align);
    PutU16(b, align);
    PutU16(b, s.bits);
    if (ext) {
        PutU16(b, 22);
        PutU16(b, s.bits);
        PutU32(b, 0);
        PutU16(b, s.extensibleSubFormat);
        const uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (uint8_t g : guidRest) b.push_back(g);
    }
    if (s.oddChunkBeforeData) {
        PutTag(b, "LIST");
        PutU32(b, 3);
        for (uint8_t c : {'a', 'b', 'c', '\0'}) b.push_back(c);  // three bytes and the pad byte
    }
    PutTag(b, "data");
    PutU32(b, uint32_t(s.declaredData >= 0 ? s.declaredData : int64_t(s.data.size())));
    b.insert(b.end(), s.data.begin(), s.data.end());
    uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + size_t(i)] = uint8_t((riff >> (8 * i)) & 0xFF);
    return b;
}

// `frames` frames of 16-bit silence-free samples (value = index) for `channels` channels.
inline std::vector<uint8_t> Pcm16(int frames, int channels = 1) {
    std::vector<uint8_t> d;
    for (int i = 0; i < frames * channels; ++i) PutU16(d, uint16_t(int16_t(i)));
    return d;
}

}  // namespace engine
