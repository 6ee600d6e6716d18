#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(SdlAudio, HeadlessWorldsStayOnTheNullDevice) {
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    EXPECT_EQ(audio.device().name(), "null");
    ASSERT_NE(audio.nullDevice(), nullptr);
}

// Opens the real output, or SDL's "dummy" driver on a machine without sound, and checks that the
// callback mixes on SDL's thread while the game thread keeps changing the voices.
TEST(SdlAudio, OpensAnOutputOrTheDummyDriverAndMixesWhileVoicesChange) {
    LogCapture log;
    World world;
    AudioSystem& audio = world.GetSystem<AudioSystem>();
    if (!audio.UseSdlDevice()) {
        if (log.Contains("this build has no SDL2 audio")) GTEST_SKIP() << "built without SDL2";
        FAIL() << "SDL audio did not open, not even the dummy driver";
    }
    EXPECT_EQ(audio.device().name().substr(0, 4), "sdl:");
    EXPECT_EQ(audio.nullDevice(), nullptr);

    AudioSource* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::FromSamples("tone", 22050, 1, std::vector<int16_t>(22050, 1000));
    source->loop = true;
    source->Play();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frame = 0;
    while (audio.device().mixedFrames() < 8192 && std::chrono::steady_clock::now() < deadline) {
        if (++frame % 3 == 0) source->PlayOneShot(source->clip, 0.5f);
        if (frame % 7 == 0) source->Stop(), source->Play();
        world.Step(1.0f / 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(audio.device().mixedFrames(), 8192);
    source->Stop();
    world.Step(1.0f / 100);
    audio.SetDevice(nullptr);  // closes SDL audio again
    EXPECT_EQ(audio.device().name(), "null");
}

}  // namespace
}  // namespace engine
