/*
 * Drives AudioSource components in a headless World and checks what AudioSystem does with their
 * voices. Calls such as Play, PlayOneShot and Stop change the voices at once, while stepping the
 * world moves their positions on and hands the list to the device. Most tests step in 1/64 s
 * frames and read the source's time, the system's voice count or the null device's play log. Two
 * tests swap in a RecordingDevice to see the gain, pitch and pause state that a real output would
 * get.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// 1/64 s frames add up exactly.
constexpr float kDt = 1.0f / 64;

// `seconds` of a quiet tone at 1 kHz sampling: the system only needs the length.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    // At 1000 Hz, 0.5 s gives 500 frames. The cast drops a fraction, so use lengths that are whole
    // milliseconds.
    return AudioClip::FromSamples(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 100));
}

// Keeps the last list of voices the system handed over.
class RecordingDevice : public AudioDevice {
public:
    std::vector<AudioVoice> last;
    int syncs = 0;
    std::string_view name() const override { return "recording"; }
    void Sync(std::span<const AudioVoice> voices) override {
        // Copies the voices because a span doesn't own its elements, and the tests read them after
        // Sync has returned.
        last.assign(voices.begin(), voices.end());
        ++syncs;
    }
};

// Members are built in the order they are declared: the world first, then the system and object
// taken from it, then the source on that object. Keep that order when adding members.
struct AudioFixture : ::testing::Test {
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    GameObject* object = world.CreateObject("Speaker");
    AudioSource* source = [this] {
        AudioSource* s = object->AddComponent<AudioSource>();
        // Keeps the source silent until a test calls Play, so voice counts and log entries start
        // from zero.
        s->playOnAwake = false;
        s->clip = Clip("song", 0.5f);
        return s;
    }();
    std::shared_ptr<AudioClip> pop = Clip("pop", 0.25f);
    // Works only while the null device is in place. nullDevice() returns null once a test has
    // called SetDevice with another one.
    const Ring<AudioPlayRecord>& log() { return audio.nullDevice()->log(); }
};

TEST_F(AudioFixture, PlayRecordsWhatStartedAndRestartsFromTheBeginning) {
    // Moves the clock to 1 s before the first Play, so the log has to carry world time: 1.0, then
    // 1.25 after 16 frames of 1/64 s.
    world.Advance(1, kDt);
    source->Play();
    world.StepFrames(16, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0].clip, "song");
    EXPECT_EQ(log()[0].source, "Speaker");
    EXPECT_FALSE(log()[0].oneShot);
    EXPECT_DOUBLE_EQ(log()[0].time, 1.0);
    EXPECT_DOUBLE_EQ(log()[1].time, 1.25);
    EXPECT_EQ(audio.voiceCount(), 1) << "the restart replaced the voice";
}

TEST_F(AudioFixture, NonLoopingClipEndsAndLoopingClipKeepsPlaying) {
    source->Play();
    // 31 frames reach 31/64 s, just short of the clip's end at 32/64 s.
    world.StepFrames(31, kDt);
    EXPECT_TRUE(source->isPlaying());
    world.Step(kDt);  // 32/64 s: the end of the 0.5 s clip
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_EQ(audio.voiceCount(), 0);

    source->loop = true;
    source->Play();
    // 200 frames are 3.125 s, which is six passes of the 0.5 s clip plus 0.125 s.
    world.StepFrames(64 * 3 + 8, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    source->loop = false;  // lets the current pass finish
    // From 0.125 s, 23 more frames reach 31/64 s, so the next step ends the pass. Clearing loop on
    // a playing source takes effect without another Play.
    world.StepFrames(23, kDt);
    EXPECT_TRUE(source->isPlaying());
    world.Step(kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, OneShotsPlayOverTheMainClipAndSurviveARestart) {
    source->Play();
    world.StepFrames(8, kDt);
    source->PlayOneShot(pop, 0.5f);
    source->PlayOneShot(pop);
    EXPECT_EQ(audio.voiceCount(), 3);
    EXPECT_FLOAT_EQ(source->time(), 0.125f) << "one-shots leave the main clip alone";
    source->Play();
    EXPECT_EQ(audio.voiceCount(), 3) << "Play restarts only the main clip";
    // The log keeps starts, not live voices: the first Play, two one-shots and the second Play
    // make four entries, though only three voices remain.
    ASSERT_EQ(log().size(), 4u);
    EXPECT_TRUE(log()[1].oneShot);
    EXPECT_EQ(log()[1].clip, "pop");
    EXPECT_FLOAT_EQ(log()[1].volume, 0.5f);
    world.StepFrames(16, kDt);
    EXPECT_EQ(audio.voiceCount(), 1) << "the 0.25 s one-shots ended";

    source->Stop();
    source->PlayOneShot(pop);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
    // time() follows the main clip alone, so it stays 0 while a one-shot makes isPlaying() true.
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioFixture, StopEndsTheMainClipAndEveryOneShot) {
    source->loop = true;
    source->Play();
    source->PlayOneShot(pop);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    // The device learns about voices when the world steps, so its own count is checked only after
    // some frames.
    world.StepFrames(10, kDt);
    EXPECT_EQ(audio.nullDevice()->voiceCount(), 0);
}

TEST_F(AudioFixture, PauseHoldsThePositionAndUnPauseResumes) {
    source->Play();
    world.StepFrames(8, kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // A full second passes, twice the clip's length, so a voice that kept running while paused
    // would have ended.
    world.StepFrames(64, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    source->UnPause();
    world.StepFrames(8, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, GlobalPauseHoldsEveryVoiceIncludingNewOnesUntilLifted) {
    auto device = std::make_unique<RecordingDevice>();
    // The system takes ownership of the device, so this raw pointer is valid only until the device
    // is replaced or the world is destroyed.
    RecordingDevice* rec = device.get();
    audio.SetDevice(std::move(device));
    EXPECT_EQ(audio.nullDevice(), nullptr);
    GameObject* other = world.CreateObject("Other");
    AudioSource* second = other->AddComponent<AudioSource>();
    second->playOnAwake = false;
    second->clip = Clip("other", 0.5f);
    source->Play();
    world.StepFrames(8, kDt);
    audio.SetPaused(true);
    // Play is accepted during a global pause: the voice exists and is handed to the device, but
    // its time stays at 0 until the pause is lifted.
    second->Play();
    world.StepFrames(100, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.125f);
    EXPECT_FLOAT_EQ(second->time(), 0);
    EXPECT_TRUE(source->isPlaying()) << "a global pause is not the source's pause";
    ASSERT_EQ(rec->last.size(), 2u);
    EXPECT_TRUE(rec->last[0].paused && rec->last[1].paused) << "the device holds them too";
    audio.SetPaused(false);
    world.StepFrames(8, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_FLOAT_EQ(second->time(), 0.125f);
    EXPECT_FALSE(rec->last[0].paused);
}

TEST_F(AudioFixture, TimeScaleZeroDoesNotStopSounds) {
    // Audio runs on unscaled frame time, so a game frozen by timeScale still hears its sounds move
    // on and end.
    world.time().timeScale = 0;
    source->Play();
    world.StepFrames(16, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    world.StepFrames(16, kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PitchVolumeMuteAndMasterVolumeReachTheDevice) {
    auto device = std::make_unique<RecordingDevice>();
    RecordingDevice* rec = device.get();
    audio.SetDevice(std::move(device));
    source->volume = 0.8f;
    source->pitch = 2;
    source->Play();
    source->PlayOneShot(pop, 0.5f);
    audio.SetMasterVolume(0.5f);
    world.StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(source->time(), 0.125f) << "pitch 2 plays twice as fast";
    ASSERT_EQ(rec->last.size(), 2u);
    // Gain is source volume * master volume, 0.8 * 0.5 = 0.4. The one-shot also multiplies in its
    // own volume of 0.5, which gives 0.2.
    EXPECT_FLOAT_EQ(rec->last[0].gain, 0.4f);
    EXPECT_FLOAT_EQ(rec->last[1].gain, 0.2f);
    EXPECT_FLOAT_EQ(rec->last[0].pitch, 2);
    source->mute = true;
    // Master volume is clamped, so 7 becomes 1. The zero gain below therefore comes from mute
    // alone.
    audio.SetMasterVolume(7);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
    world.Step(kDt);
    EXPECT_FLOAT_EQ(rec->last[0].gain, 0);
    EXPECT_TRUE(source->isPlaying()) << "mute silences without stopping";
}

TEST_F(AudioFixture, DisablingStopsAndPlayOnAwakePlaysOnEveryEnable) {
    source->loop = true;
    source->playOnAwake = true;
    source->Play();
    source->PlayOneShot(pop);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    // Enabling starts only the main clip. The one-shot cut off by the disable doesn't come back,
    // hence one voice.
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays again when the object is shown";
    EXPECT_EQ(audio.voiceCount(), 1);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, DisabledSourceRefusesToPlayWithOneWarning) {
    LogCapture log;
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(pop);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Two refused Play calls leave a single warning, so a game that retries each frame doesn't
    // flood the log.
    EXPECT_EQ(log.Count("AudioSource on Speaker: Play ignored while it is disabled or inactive"), 1);
    source->SetEnabled(true);
    // The source is enabled again first, because a disabled one would be refused before the
    // missing clip is reported.
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("Play with no clip"));
    EXPECT_TRUE(log.Contains("PlayOneShot with no clip"));
}

TEST_F(AudioFixture, DestroyedSourceTakesItsVoicesWithIt) {
    world.Step(kDt);
    source->Play();
    source->PlayOneShot(pop);
    world.Destroy(object);
    // The voice count is read after a step, so the test doesn't require the voices to vanish
    // inside Destroy itself.
    world.Step(kDt);
    EXPECT_EQ(audio.voiceCount(), 0);
    world.StepFrames(4, kDt);
}

TEST_F(AudioFixture, TooManyVoicesCutOffTheOldestOneShot) {
    LogCapture log;
    source->loop = true;
    source->Play();
    // With the main clip this asks for kMaxVoices + 7 voices, so seven one-shots are cut off, yet
    // the warning appears once. The main clip is the oldest voice of all, so a rule based on age
    // alone would have dropped it.
    for (size_t i = 0; i < AudioSystem::kMaxVoices + 6; ++i) source->PlayOneShot(pop);
    EXPECT_EQ(audio.voiceCount(), int(AudioSystem::kMaxVoices));
    EXPECT_EQ(log.Count("voices at once"), 1);
    world.StepFrames(4, kDt);
    EXPECT_GT(source->time(), 0) << "the looping main clip was not the one cut off";
}

// Plays in Update, like a game component reacting to a tap.
class PlaysInUpdate : public Component {
public:
    static constexpr std::string_view kTypeName = "PlaysInUpdate";
    AudioSource* target = nullptr;
    bool armed = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        target->Play();
    }
};

TEST_F(AudioFixture, ASoundStartedDuringAFrameStartsCountingInTheNextFrame) {
    PlaysInUpdate* p = object->AddComponent<PlaysInUpdate>();
    p->target = source;
    world.Step(kDt);
    p->armed = true;
    world.Step(kDt);
    // Play ran inside this frame's Update, and the frame's 1/64 s must not count. If it did, the
    // time would be 1/64 here and the clip would end a frame early.
    EXPECT_FLOAT_EQ(source->time(), 0);
    world.StepFrames(32, kDt);
    EXPECT_FALSE(source->isPlaying()) << "0.5 s of frames after the frame it started in";
}

TEST(AudioScene, PlayOnAwakeSourceOfALoadedSceneStartsWithTheScene) {
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    GameObject* music = world.CreateObject("Music");
    // The object is inactive while the source is set up, so playOnAwake acts only when the clip
    // and loop are in place. Activating it then starts the theme exactly once.
    music->SetActive(false);
    AudioSource* s = music->AddComponent<AudioSource>();
    s->clip = Clip("theme", 4);
    s->loop = true;
    music->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(audio.nullDevice()->CountPlays("theme"), 1);
    EXPECT_TRUE(audio.nullDevice()->log()[0].loop);
}

}  // namespace
}  // namespace engine
