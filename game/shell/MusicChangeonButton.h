// MusicChangeonButton: the background music and its change-music button. When the scene starts it
// takes the audio source on its own object and plays the first track; each press moves to the next
// track, back to the first after the last, and plays it from the start. The music is not gated by
// "CanPlaySounds" and the track is not saved. Each game has its own type with the same behaviour:
// game::MusicChangeonButton ("MusicChangeonButton") and GrannyCat::MusicChangeonButton
// ("GrannyCat.MusicChangeonButton").
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

class MusicChangeonButton : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MusicChangeonButton";

    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;  // the tracks, at least one
    engine::Ref<engine::AudioSource> audioSource;                // its own, taken when the scene starts
    int currentTrackIndex = 0;

    void ChangeMusic();
    void PlayMusic();

    void Start() override;

    static void Reflect(engine::TypeBuilder<MusicChangeonButton>& t);
};

}  // namespace game

namespace GrannyCat {

class MusicChangeonButton : public game::MusicChangeonButton {
public:
    static constexpr std::string_view kTypeName = "GrannyCat.MusicChangeonButton";
    static void Reflect(engine::TypeBuilder<MusicChangeonButton>& t) { t.Base<game::MusicChangeonButton>(); }
};

}  // namespace GrannyCat
