/*
 * Checks that WAV bytes become an AudioClip, first straight from memory and then through files
 * that a World loads. The WavParse tests build bytes with MakeWav and hand them to
 * AudioClip::ParseWav by way of Parse, comparing samples on success and error text on failure. The
 * ClipFiles tests write a good and a cut file into a temporary content folder, then load them with
 * LoadAudioClip or by path from scene fields. The last test walks the real content folder and
 * holds its clips to limits on format and length.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/audio/WavBytes.h"

namespace engine {
namespace {

// Overwrites error on success as well as on failure, so a test can print it in either case. The
// path is only a label here, since the bytes come from memory: it supplies the clip name "test"
// and the prefix of error messages.
std::shared_ptr<AudioClip> Parse(const std::vector<uint8_t>& bytes, std::string& error) {
    Result<std::shared_ptr<AudioClip>> clip = AudioClip::ParseWav(bytes, "audio/test.wav");
    error = clip.message;
    return clip.value;
}

TEST(WavParse, Reads16BitMonoAnd8BitStereoPcm) {
    std::string error;
    WavSpec mono;
    // 2205 frames at the default 22050 Hz last 0.1 s. Pcm16 stores each sample's index as its
    // value, so sample 7 must read 7.
    mono.data = Pcm16(2205);
    auto a = Parse(MakeWav(mono), error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a->name(), "test");
    EXPECT_EQ(a->path(), "audio/test.wav");
    EXPECT_EQ(a->channels(), 1);
    EXPECT_EQ(a->sampleRate(), 22050);
    EXPECT_EQ(a->frames(), 2205);
    EXPECT_FLOAT_EQ(a->length(), 0.1f);
    EXPECT_EQ(a->samples()[7], 7);

    WavSpec stereo;
    stereo.channels = 2;
    stereo.bits = 8;
    stereo.sampleRate = 8000;
    stereo.data = {0, 255, 128, 129};  // unsigned 8-bit: 128 is silence
    stereo.oddChunkBeforeData = true;  // an odd-sized chunk is padded to an even length
    auto b = Parse(MakeWav(stereo), error);
    ASSERT_TRUE(b) << error;
    EXPECT_EQ(b->channels(), 2);
    EXPECT_EQ(b->frames(), 2);
    // 8-bit samples widen as (value - 128) * 256: 0 gives -32768, 255 gives 127 * 256 = 32512, and
    // 129 gives 256. Samples stay interleaved, so these four make two stereo frames.
    EXPECT_EQ(std::vector<int16_t>(b->samples().begin(), b->samples().end()),
              (std::vector<int16_t>{-32768, 32512, 0, 256}));
    EXPECT_FLOAT_EQ(b->length(), 2.0f / 8000);
}

TEST(WavParse, AcceptsExtensiblePcmAndDropsAPartialLastFrame) {
    std::string error;
    WavSpec s;
    s.encoding = 0xFFFE;
    s.channels = 2;
    s.data = Pcm16(10, 2);
    // Ten stereo frames take 40 bytes, so the data chunk holds 41. The odd byte must be dropped
    // without failing the file or counting as an eleventh frame.
    s.data.push_back(1);  // half a sample left over
    auto clip = Parse(MakeWav(s), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frames(), 10);
}

// One rejected input. The message is a fragment to find in the error, not the whole text, and what
// labels the case when a check fails.
struct BadWav {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
};

// Takes the bytes by value, so cutting them leaves the caller's good file intact for the next
// case.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(WavParse, RejectsTruncatedAndUnsupportedFilesWithAClearMessage) {
    WavSpec good;
    good.data = Pcm16(100);
    std::vector<uint8_t> goodBytes = MakeWav(good);
    // Each call changes a fresh copy of the good spec, so a case differs from a valid file only by
    // what its lambda sets.
    auto with = [&](auto change) {
        WavSpec s = good;
        change(s);
        return MakeWav(s);
    };
    // The cuts follow MakeWav's layout: 12 bytes of RIFF header, 24 of format chunk, 8 of data
    // header, then 200 of samples. Size 36 thus ends right after the format, and size 30 leaves 10
    // of its 16 bytes. The huge declared size guards the bounds check against wrapping, as 44 +
    // 0xFFFFFFF0 in 32 bits is just 28.
    const BadWav cases[] = {
        {"data cut short", Cut(goodBytes, goodBytes.size() - 50),
         "truncated: the \"data\" chunk declares 200 bytes but only 150 follow"},
        {"cut inside the header", Cut(goodBytes, 10), "too short to be a WAV file (10 bytes)"},
        {"cut after the format", Cut(goodBytes, 36), "no \"data\" chunk (truncated?)"},
        {"cut inside the format", Cut(goodBytes, 30),
         "truncated: the \"fmt \" chunk declares 16 bytes but only 10"},
        {"not a WAV", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "not a WAV file (no RIFF/WAVE header)"},
        {"24-bit", with([](WavSpec& s) { s.bits = 24; }),
         "unsupported WAV format: 24-bit samples (only 8- and 16-bit PCM)"},
        {"float", with([](WavSpec& s) {
             s.encoding = 3;
             s.bits = 32;
         }),
         "unsupported WAV format: 32-bit float samples (only 8- and 16-bit PCM)"},
        {"ADPCM", with([](WavSpec& s) { s.encoding = 2; }), "unsupported WAV encoding 0x0002 (compressed"},
        {"extensible float", with([](WavSpec& s) {
             // The bit depth stays at 16, which is supported, so only reading the sub-format
             // inside the extensible header can reveal the float samples.
             s.encoding = 0xFFFE;
             s.extensibleSubFormat = 3;
         }),
         "float samples"},
        {"three channels", with([](WavSpec& s) { s.channels = 3; }), "3 channels (only mono and stereo)"},
        {"zero rate", with([](WavSpec& s) { s.sampleRate = 0; }), "bad sample rate 0 Hz"},
        {"block align", with([](WavSpec& s) { s.blockAlign = 3; }),
         "inconsistent \"fmt \" chunk: block align 3"},
        {"no samples", with([](WavSpec& s) { s.data.clear(); }), "the \"data\" chunk holds no samples"},
        {"huge declared size", with([](WavSpec& s) { s.declaredData = 0xFFFFFFF0; }), "truncated"},
    };
    for (const BadWav& c : cases) {
        std::string error;
        // EXPECT rather than ASSERT, so one wrong case doesn't hide the results of those after it.
        EXPECT_FALSE(Parse(c.bytes, error)) << c.what;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(error.rfind("audio/test.wav: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.what << "\n wanted: " << c.message << "\n got: " << error;
    }
}

// A component with a clip list, as game components declare them.
class ClipHolder : public Component {
public:
    static constexpr std::string_view kTypeName = "ClipHolder";
    std::vector<std::shared_ptr<AudioClip>> audioClips;
    // Ties the scene file's "audioClips" key to the vector. Scene JSON finds the field by this
    // string and the component by kTypeName, so both must match the text in the scene test.
    static void Reflect(TypeBuilder<ClipHolder>& t) { t.Field("audioClips", &ClipHolder::audioClips); }
};

// Gives each test its own content folder on disk with one loadable and one truncated sound.
class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types must be registered before a scene is loaded, because the scene names
        // them by string.
        RegisterAudioComponents();
        RegisterComponent<ClipHolder>();
        // The process id and test name keep tests running in parallel out of each other's folders,
        // which TearDown deletes.
        dir = std::filesystem::temp_directory_path() /
              ("prank-audio-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "audio");
        WavSpec s;
        s.data = Pcm16(2205);
        Write("audio/ok.wav", MakeWav(s));
        std::vector<uint8_t> cut = MakeWav(s);
        // Half of 4454 bytes is 2227, so the 44 header bytes survive and 2183 of the 4410 sample
        // bytes remain. The file therefore fails on its data chunk, not on its header.
        cut.resize(cut.size() / 2);
        Write("audio/cut.wav", cut);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test loads the file.
        std::ofstream(dir / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void WriteText(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }
    WorldOptions Options() const {
        WorldOptions o;
        o.contentDir = dir;
        return o;
    }
    std::filesystem::path dir;
};

TEST_F(ClipFiles, LoadsThroughTheAssetCacheOnceAndReportsBadFilesByPath) {
    LogCapture log;
    World world(Options());
    auto a = LoadAudioClip(world, "audio/ok.wav");
    ASSERT_TRUE(a);
    // Compares pointers, so a second clip with equal samples would fail.
    EXPECT_EQ(LoadAudioClip(world, "audio/ok.wav"), a) << "shared, not loaded twice";
    EXPECT_FALSE(LoadAudioClip(world, "audio/cut.wav"));
    EXPECT_TRUE(log.Contains("audio/cut.wav: truncated"));
    EXPECT_FALSE(LoadAudioClip(world, "audio/none.wav"));
    EXPECT_TRUE(log.Contains("audio/none.wav: cannot open the sound file"));
}

TEST_F(ClipFiles, SceneFieldsNameClipsAndClipListsByPath) {
    WriteText("scene.json", R"({"objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "audio/ok.wav", "loop": true,
                                                                        "volume": 0.5, "playOnAwake": false}}]},
      {"name": "Voice", "components": [{"type": "ClipHolder", "fields": {"audioClips": ["audio/ok.wav", "audio/cut.wav"]}}]}]})");
    LogCapture log;
    World world(Options());
    ASSERT_TRUE(world.LoadSceneFile(dir / "scene.json").ok)
        << "a bad clip leaves its slot empty; the scene loads";
    AudioSource* music = world.Find("Music")->GetComponent<AudioSource>();
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name(), "ok");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    // Reading the field back through reflection gives the path, the same form the scene file uses,
    // not the clip's short name.
    EXPECT_EQ(music->type().FindField("clip")->get(*music), Value("audio/ok.wav"));
    ClipHolder* voice = world.Find("Voice")->GetComponent<ClipHolder>();
    // The bad clip keeps its place as a null entry, so the indices of the list still match the
    // scene file.
    ASSERT_EQ(voice->audioClips.size(), 2u);
    EXPECT_EQ(voice->audioClips[0], music->clip);
    EXPECT_FALSE(voice->audioClips[1]);
    EXPECT_EQ(log.Count("audio/cut.wav: truncated"), 1);
}

// The game's generated clips (tools/content/generate.py) stay small and loadable.
TEST(ContentClips, EveryShippedClipLoadsAsShortMono16BitAudio) {
    World world;
    std::filesystem::path folder = world.contentDir() / "audio";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        std::string path = "audio/" + entry.path().filename().string();
        auto clip = LoadAudioClip(world, path);
        ASSERT_TRUE(clip) << path;
        EXPECT_EQ(clip->channels(), 1) << path;
        EXPECT_EQ(clip->sampleRate(), 22050) << path;
        EXPECT_LE(clip->length(), 4.5f) << path;
        EXPECT_GT(clip->length(), 0.05f) << path;
        // Counts the clips that passed, so that an empty or half-filled folder can't pass by
        // skipping the loop.
        ++count;
    }
    EXPECT_GE(count, 25);
}

}  // namespace
}  // namespace engine
