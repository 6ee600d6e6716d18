/*
 * Plays one track of a list on the object's own audio source. Start fetches the source, and both
 * Start and ChangeMusic end in PlayMusic, which checks the source, the list and the index before
 * playing. `currentTrackIndex` carries the position between calls.
 */
#include "game/shell/MusicChangeonButton.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void MusicChangeonButton::Start() {
    audioSource.Reset(gameObject().GetComponent<engine::AudioSource>());
    PlayMusic();
}

void MusicChangeonButton::ChangeMusic() {
    ++currentTrackIndex;
    // With three tracks, 2 steps to 3 and wraps to 0. An empty list also gives 0, and PlayMusic
    // then warns.
    if (currentTrackIndex >= int(audioClips.size())) currentTrackIndex = 0;
    PlayMusic();
}

void MusicChangeonButton::PlayMusic() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) {
        engine::Log::WarnOnce(
            "MusicChangeonButton.audioSource",
            "MusicChangeonButton " + gameObject().Path() + ": no AudioSource on its object; no music");
        return;
    }
    if (audioClips.empty()) {
        engine::Log::WarnOnce("MusicChangeonButton.audioClips", "MusicChangeonButton " + gameObject().Path() +
                                                                    ": audioClips is empty; no music");
        return;
    }
    // The index is a reflected field, so it can arrive out of range. Storing 0 means the next
    // press moves on to track 1.
    if (currentTrackIndex < 0 || currentTrackIndex >= int(audioClips.size())) {
        engine::Log::Warning("MusicChangeonButton " + gameObject().Path() + ": track " +
                             std::to_string(currentTrackIndex) + " is not in the list; playing the first");
        currentTrackIndex = 0;
    }
    source->clip = audioClips[size_t(currentTrackIndex)];
    source->Play();
}

void MusicChangeonButton::Reflect(engine::TypeBuilder<MusicChangeonButton>& t) {
    t.Field("audioClips", &MusicChangeonButton::audioClips)
        .Field("audioSource", &MusicChangeonButton::audioSource)
        .Field("currentTrackIndex", &MusicChangeonButton::currentTrackIndex);
    t.Op("ChangeMusic", &MusicChangeonButton::ChangeMusic).Op("PlayMusic", &MusicChangeonButton::PlayMusic);
}

}  // namespace game
