// The cat manager's sounds (one-shots gated by "CanPlaySounds", footsteps, the meow rhythm, the
// granny's voice) and the skin applied to the cat's material.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "tests/game/cat/CatSceneFixture.h"

namespace GrannyCat::testing {
namespace {

// Makes a silent clip of 800 zero samples at a rate of 8000, a tenth of a second long. Its name
// matters more than its sound, as plays are counted by name.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(800, 0));
}

// Gives the manager its own sources and distinctly named clips, then counts what reaches the null
// audio device. No real sound output is needed.
class CatSoundsTest : public CatSceneTest {
protected:
    // Returns before Begin, so a test can still change the scene or the saved settings, and must
    // call Begin itself.
    GameManagerCat& LoadWithSounds() {
        GameManagerCat& m = Load();
        m.BtnAudioSource.Reset(AddSource("Buttons"));
        m.FootStepsAudioSource.Reset(AddSource("Steps"));
        m.FootStepsAudioSource->clip = Clip("steps");
        m.FootStepsAudioSource->loop = true;
        m.gemSound = Clip("gem");
        m.keySound = Clip("key");
        m.BtnSound = Clip("pop");
        m.punchSound = Clip("punch");
        m.catVocal = Clip("meow");
        m.catJump = Clip("jump");
        m.ItemDrop = Clip("drop");
        m.CatPunch = Clip("catpunch");
        m.CatDie = Clip("die");
        m.ItenGrab = {Clip("grab0"), Clip("grab1")};
        return m;
    }
    engine::AudioSource* AddSource(const std::string& name) {
        auto* s = world()
                      .CreateObject(name, &Object("GameManager").transform())
                      ->AddComponent<engine::AudioSource>();
        // Without this a source could play on its own at start and add to the counts.
        s->playOnAwake = false;
        return s;
    }
    // Counts plays since the device log was last cleared, not since the last call.
    int Plays(const std::string& clip) {
        return world().GetSystem<engine::AudioSystem>().nullDevice()->CountPlays(clip);
    }
};

// Pairs an operation, called by name through CallOp, with the clip it should play.
struct OneShot {
    const char* op;
    const char* clip;
};
const std::vector<OneShot> kOneShots = {
    {"PlayPopSound", "pop"},  {"PunchSound", "punch"},   {"PlayCatVocal", "meow"},
    {"CAtJumpSound", "jump"}, {"ItemDropSound", "drop"}, {"CatPunchSound", "catpunch"},
    {"CatDieSound", "die"},   {"ItemGrabSound", ""},     {"FootStepsSound", "steps"},
};

// The setting reads the other way round from its name: 0, also the value when nothing is saved,
// means sounds are on, and 1 silences them.
TEST_F(CatSoundsTest, OneShotsPlayOnlyWhileSoundsAreOn) {
    for (int setting : {0, 1}) {
        SCOPED_TRACE("CanPlaySounds " + std::to_string(setting));
        prefs().SetInt("CanPlaySounds", setting);
        GameManagerCat& m = LoadWithSounds();
        Begin();
        // Drops whatever played during start-up, so that only the calls below are counted.
        world().GetSystem<engine::AudioSystem>().nullDevice()->ClearLog();
        for (const OneShot& s : kOneShots) {
            ASSERT_TRUE(m.CallOp(s.op));
            // The play is counted only after a frame has run, so each check is preceded by a step.
            world().Step(kFrame);
            EXPECT_EQ(Plays(s.clip) > 0, setting == 0) << s.op;
            world().GetSystem<engine::AudioSystem>().nullDevice()->ClearLog();
        }
        m.AddCoins(1);
        m.AddKeys(1);
        world().Step(kFrame);
        EXPECT_EQ(Plays("gem"), setting == 0 ? 1 : 0);
        EXPECT_EQ(Plays("key"), setting == 0 ? 1 : 0);
        // Silenced, everything else of a gain still happens.
        EXPECT_TRUE(Shown("Canvas/GemsFx"));
        EXPECT_TRUE(Shown("Canvas/KeyFx"));
    }
    // One coin was added in each pass, so the total of 2 shows that the silenced gain was saved
    // too.
    EXPECT_EQ(prefs().GetInt("CatCoins"), 2);
}

TEST_F(CatSoundsTest, ButtonSoundByContentPath) {
    GameManagerCat& m = LoadWithSounds();
    Begin();
    // The manager loads this sound by its path under the fixture's content directory, so the real
    // file is copied there first. copy_file does not create directories, hence this call.
    std::filesystem::create_directories(contentDir() / "audio");
    std::filesystem::copy_file(std::filesystem::path(PRANK_CONTENT_DIR) / "audio/button_pop.wav",
                               contentDir() / "audio/button_pop.wav");
    engine::Value path(std::string("audio/button_pop.wav"));
    ASSERT_TRUE(m.CallOp("PlayBtnSound", std::span<const engine::Value>(&path, 1)));
    world().Step(kFrame);
    EXPECT_EQ(Plays(""), 1);
    prefs().SetInt("CanPlaySounds", 1);
    ASSERT_TRUE(m.CallOp("PlayBtnSound", std::span<const engine::Value>(&path, 1)));
    world().Step(kFrame);
    // The log was not cleared, so an unchanged count of 1 means the silenced call added nothing.
    EXPECT_EQ(Plays(""), 1);
}

// The setting mutes a meow but does not stop the rhythm. The one at 5 s is heard, the one at 20 s
// is due while muted and adds nothing, and the one at 35 s is heard again, making two.
TEST_F(CatSoundsTest, MeowEveryFifteenSecondsAfterTheFirstFiveWhateverTheSetting) {
    GameManagerCat& m = LoadWithSounds();
    Begin();
    double t0 = Now();
    RunUntil(t0, 5.05);
    EXPECT_EQ(Plays("meow"), 1);
    prefs().SetInt("CanPlaySounds", 1);
    RunUntil(t0, 20.05);
    EXPECT_EQ(Plays("meow"), 1);
    EXPECT_TRUE(m.IsInvoking("CatVocalSound"));
    prefs().SetInt("CanPlaySounds", 0);
    RunUntil(t0, 35.05);
    EXPECT_EQ(Plays("meow"), 2);
}

TEST_F(CatSoundsTest, FootstepsStopEvenWithSoundsOff) {
    GameManagerCat& m = LoadWithSounds();
    Begin();
    m.FootStepsSound();
    world().Step(kFrame);
    EXPECT_TRUE(m.FootStepsAudioSource->isPlaying());
    // Sounds are turned off while the looping steps are already playing. If DisableSteps obeyed
    // the setting like the one-shots do, the loop would carry on.
    prefs().SetInt("CanPlaySounds", 1);
    m.DisableSteps();
    world().Step(kFrame);
    EXPECT_FALSE(m.FootStepsAudioSource->isPlaying());
}

TEST_F(CatSoundsTest, GrabSoundPicksFromTheListAndAnEmptyListIsReported) {
    GameManagerCat& m = LoadWithSounds();
    Begin();
    // Twenty picks make it very unlikely that one of two clips is missed: with even odds, about
    // one chance in 500,000.
    for (int i = 0; i < 20; ++i) m.ItemGrabSound();
    world().Step(kFrame);
    EXPECT_GT(Plays("grab0"), 0);
    EXPECT_GT(Plays("grab1"), 0);
    // Each call must give exactly one play, even with all twenty made in the same frame.
    EXPECT_EQ(Plays("grab0") + Plays("grab1"), 20);
    m.ItenGrab.clear();
    m.ItemGrabSound();
    m.ItemGrabSound();
    // Two calls on the empty list leave a single log entry, so a repeated action does not flood
    // the log.
    EXPECT_EQ(log_.Count("ItenGrab has no clips"), 1);
}

TEST_F(CatSoundsTest, MissingSourceOrClipIsReportedOnce) {
    GameManagerCat& m = LoadWithSounds();
    Begin();
    m.catJump.reset();
    m.CAtJumpSound();
    m.CAtJumpSound();
    EXPECT_EQ(log_.Count("a sound clip is not set"), 1);
    // The pop clip is still set, so only the missing source can cause this report. It has its own
    // message, separate from the one for a missing clip.
    m.BtnAudioSource.Reset();
    m.PlayPopSound();
    EXPECT_EQ(log_.Count("BtnAudioSource is not set"), 1);
}

TEST_F(CatSoundsTest, AngryVoiceIgnoresTheSoundSetting) {
    prefs().SetInt("CanPlaySounds", 1);
    GameManagerCat& m = LoadWithSounds();
    // The voice is placed in the world before Begin and is not handed to the manager, which has to
    // find it by itself.
    engine::GameObject* voiceObject = world().CreateObject("Voice");
    auto* source = voiceObject->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* voice = voiceObject->AddComponent<game::GrannyHitRandomSound>();
    voice->audioClips = {Clip("angry")};
    Begin();
    m.AngryFemaleSound();
    world().Step(kFrame);
    EXPECT_EQ(Plays("angry"), 1);
}

TEST_F(CatSoundsTest, ChangeSkinSetsBothTexturesOfTheCatMaterial) {
    GameManagerCat& m = LoadAndBegin();
    auto material = std::make_shared<engine::Material>("cat");
    auto original = std::make_shared<engine::Texture>("textures/cat_0.png");
    // The material starts with skin 0, so the switch to skin 1 below is a visible change.
    material->SetMainTexture(original);
    m.catMat = material;
    m.CatTex = {original, std::make_shared<engine::Texture>("textures/cat_1.png")};

    // Selecting only records the choice; ChangeSkin then applies it to the material.
    m.SelectSkin(1);
    m.ChangeSkin();
    EXPECT_EQ(material->mainTexture(), m.CatTex[1]);
    EXPECT_EQ(material->GetTexture("_EmissionMap"), m.CatTex[1]);

    // A skin with no texture leaves the cat as it is.
    m.SelectSkin(2);
    m.ChangeSkin();
    EXPECT_EQ(material->mainTexture(), m.CatTex[1]);
    EXPECT_TRUE(log_.Contains("no skin texture 2"));

    // This drops only the manager's pointer. ChangeSkin must then log and return without touching
    // a material.
    m.catMat.reset();
    m.ChangeSkin();
    EXPECT_TRUE(log_.Contains("catMat is not set"));
}

}  // namespace
}  // namespace GrannyCat::testing
