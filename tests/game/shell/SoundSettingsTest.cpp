// Sound and music settings: the "CanPlaySounds" switch silences the game manager's button, pop and
// footstep sounds and nothing else; the music cycles its tracks; the footstep player picks random steps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/cat/GameManagerCat.h"
#include "game/shell/FootstepPlayer.h"
#include "game/shell/MusicChangeonButton.h"
#include "game/shell/SoundSettings.h"

namespace game {
namespace {

// 8000 zero samples at 8000 a second make one second of silence. The name matters most, since the
// tests find plays in the device's log by it.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(8000, 0));
}

class SoundTest : public ::testing::Test {
protected:
    engine::AudioSource* AddSource(const std::string& name) {
        auto* source = world_.CreateObject(name)->AddComponent<engine::AudioSource>();
        // Keeps the source from starting by itself, so the plays counted are those the test asked
        // for.
        source->playOnAwake = false;
        return source;
    }
    int Plays(const std::string& clip) {
        return world_.GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(clip);
    }
    // Valid only after something has played, because the last entry of an empty log cannot be
    // read.
    const engine::AudioPlayRecord& LastPlay() {
        return world_.GetSystem<engine::AudioSystem>().nullDevice()->log().back();
    }
    engine::World world_;
};

// The music player on its own object, with `tracks` tracks named track0, track1, ...
template <class Music>
Music& MakeMusic(engine::World& world, int tracks) {
    // The component takes its source and starts the first track in its first frame, so the clips
    // can be added after it, as long as the caller has not stepped the world yet.
    engine::GameObject* object = world.CreateObject("Music");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    auto* music = object->AddComponent<Music>();
    for (int i = 0; i < tracks; ++i) music->audioClips.push_back(Clip("track" + std::to_string(i)));
    return *music;
}

// Needs a world in which nothing has played yet, because the final count covers every clip. The
// caller therefore uses a second world for the second game.
template <class Music>
void ExpectTracksCycle(engine::World& world) {
    auto& music = MakeMusic<Music>(world, 3);
    world.Step(1.0f / 60);  // Start: takes the source, plays the first track
    ASSERT_TRUE(music.audioSource);
    std::vector<std::string> played = {music.audioSource->clip->name()};
    // Three presses take the index from 0 to 1, to 2 and back to 0. With the play at the start
    // that makes the four counted below.
    for (int press = 0; press < 3; ++press) {
        music.ChangeMusic();
        world.Step(1.0f / 60);
        played.push_back(music.audioSource->clip->name());
        EXPECT_TRUE(music.audioSource->isPlaying());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"track0", "track1", "track2", "track0"}));
    EXPECT_EQ(music.currentTrackIndex, 0);
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(), 4);
}

TEST_F(SoundTest, ThreeTracksCycleBackToTheFirstInBothGames) {
    ExpectTracksCycle<MusicChangeonButton>(world_);
    engine::World other;
    ExpectTracksCycle<GrannyCat::MusicChangeonButton>(other);
}

TEST_F(SoundTest, WithOneTrackTheButtonRestartsIt) {
    auto& music = MakeMusic<MusicChangeonButton>(world_, 1);
    world_.Advance(0.5f);
    // Proves that the track was well under way, so the small time read after the press can only
    // come from a restart.
    EXPECT_GT(music.audioSource->time(), 0.4);
    music.ChangeMusic();
    world_.Step(1.0f / 60);
    EXPECT_EQ(Plays("track0"), 2);
    // One frame after the restart the clip is about 0.017 s in, against about 0.5 s had it simply
    // gone on.
    EXPECT_LT(music.audioSource->time(), 0.05);
}

TEST_F(SoundTest, MusicWithoutTracksOrSourceLogsInsteadOfPlaying) {
    engine::LogCapture log;
    auto& music = MakeMusic<MusicChangeonButton>(world_, 0);
    world_.Step(1.0f / 60);
    // Pressing the button with an empty list must return without picking a track, since there is
    // no valid index.
    music.ChangeMusic();
    EXPECT_TRUE(log.Contains("audioClips is empty"));
    // The opposite gap: there is a clip but nothing to play it with.
    auto* bare = world_.CreateObject("Bare")->AddComponent<MusicChangeonButton>();
    bare->audioClips.push_back(Clip("t"));
    world_.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains("no AudioSource on its object"));
    EXPECT_EQ(world_.GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(), 0);
}

TEST_F(SoundTest, FootstepPlayerPicksEveryClipAtRandomAndNeedsASource) {
    auto* player = world_.CreateObject("Feet")->AddComponent<FootstepPlayer>();
    player->footstepSounds = {Clip("step0"), Clip("step1"), Clip("step2")};
    player->PlayFootstep();  // no source: nothing, no crash
    EXPECT_EQ(world_.GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(), 0);
    player->footstepSource.Reset(AddSource("Steps"));
    std::map<std::string, int> counts;
    // 300 picks over 3 clips give about 100 each. The limit of 60 is nearly five standard
    // deviations lower, so a fair choice practically never fails while a lopsided one does.
    for (int i = 0; i < 300; ++i) {
        player->PlayFootstep();
        counts[LastPlay().clip]++;
        // The step is played as the source's own clip and not as a one-shot laid over it.
        EXPECT_FALSE(LastPlay().oneShot);
    }
    ASSERT_EQ(counts.size(), 3u) << "every clip of the list comes up";
    for (const auto& [clip, n] : counts) EXPECT_GT(n, 60) << clip;
    player->footstepSounds.clear();
    player->PlayFootstep();
    // The total is still the 300 from the loop, so the call with an empty list added nothing.
    EXPECT_EQ(world_.GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(), 300);
}

TEST_F(SoundTest, SwitchReadsZeroOrAbsentAsOn) {
    engine::PrefStore& prefs = world_.prefs();
    EXPECT_TRUE(CanPlaySounds(prefs)) << "a store without the key plays every sound";
    // The switch works in reverse of its name: 1 turns the sounds off, and so does any other value
    // tried here that is not 0.
    for (const int value : {1, -1, 2}) {
        prefs.SetInt("CanPlaySounds", value);
        EXPECT_FALSE(CanPlaySounds(prefs)) << value;
    }
    SetSoundsOn(prefs, true);
    // The default of 7 tells a stored 0 from a missing key, so turning the sounds on must really
    // write the value.
    EXPECT_EQ(prefs.GetInt("CanPlaySounds", 7), 0);
    SetSoundsOn(prefs, false);
    EXPECT_FALSE(CanPlaySounds(prefs));
}

// "CanPlaySounds" 1 silences the manager's button, pop and footstep sounds, not the music nor the
// footstep player; 0 lets them all play.
TEST_F(SoundTest, SwitchSilencesExactlyTheManagersButtonPopAndFootstepSounds) {
    auto* manager = world_.CreateObject("GameManager")->AddComponent<GrannyCat::GameManagerCat>();
    manager->BtnAudioSource.Reset(AddSource("Buttons"));
    manager->FootStepsAudioSource.Reset(AddSource("ManagerSteps"));
    manager->FootStepsAudioSource->clip = Clip("managersteps");
    // The pop sound is the manager's own BtnSound clip, whereas PlayBtnSound takes its clip from
    // the caller.
    manager->BtnSound = Clip("pop");
    auto button = Clip("button");
    auto& music = MakeMusic<GrannyCat::MusicChangeonButton>(world_, 2);
    auto* feet = world_.CreateObject("Feet")->AddComponent<FootstepPlayer>();
    feet->footstepSounds = {Clip("step")};
    feet->footstepSource.Reset(AddSource("Steps"));
    // The first track must already be playing, so that the button in the loop moves on to another
    // one instead of coming before the start.
    world_.Step(1.0f / 60);  // the music starts
    ASSERT_EQ(Plays("track0"), 1);

    for (const int setting : {1, 0}) {
        SCOPED_TRACE("CanPlaySounds " + std::to_string(setting));
        world_.prefs().SetInt("CanPlaySounds", setting);
        // Emptied in each pass, so the counts below cover that pass alone and leave out the play
        // that started the music.
        world_.GetSystem<engine::AudioSystem>().nullDevice()->ClearLog();
        manager->PlayBtnSound(button);
        manager->PlayPopSound();
        manager->FootStepsSound();
        music.ChangeMusic();
        feet->PlayFootstep();
        const int gated = setting == 0 ? 1 : 0;
        EXPECT_EQ(Plays("button"), gated);
        EXPECT_EQ(Plays("pop"), gated);
        EXPECT_EQ(Plays("managersteps"), gated);
        // The two tracks are added up because the passes play different ones: track1 in the first,
        // and track0 again in the second.
        EXPECT_EQ(Plays("track0") + Plays("track1"), 1) << "music is never gated";
        EXPECT_EQ(Plays("step"), 1) << "the footstep player is never gated";
    }
}

}  // namespace
}  // namespace game
