/*
 * Forwards playback calls to the AudioSystem, which holds the actual voices. The source remembers
 * just the id of its main voice and a paused flag; one-shots are reached through the calls that
 * act on all voices of a source. The system pointer is looked up once and kept, and calls that
 * only affect existing voices do nothing while it is unset.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

AudioSystem& AudioSource::System() {
    if (!system_) system_ = &world().GetSystem<AudioSystem>();
    return *system_;
}

// Made here, while the scene wakes, rather than on the first Play: a Play from inside another system's
// step (an animation event) must not add a system while the world walks its systems.
void AudioSource::Awake() {
    System();
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps a source without one from logging the warning that Play would
    // give.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Voices point back at this source and read its fields every frame, so they must go when it is
    // disabled. Using the pointer directly avoids creating the system just to stop nothing.
    if (system_) system_->StopVoices(*this);
    mainVoice_ = 0;
    paused_ = false;
}

void AudioSource::WarnOnce(unsigned bit, const char* what) {
    // A flag per kind rather than a keyed log: game code may repeat the call every frame.
    if (warned_ & bit) return;
    warned_ |= bit;
    Log::Warning("AudioSource on " + gameObject().Path() + ": " + what);
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    WarnOnce(kWarnInactive, what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play ignored while it is disabled or inactive")) return;
    if (!clip) {
        WarnOnce(kWarnNoClip, "Play with no clip");
        return;
    }
    AudioSystem& s = System();
    // The id may belong to a clip that already ran out; StopVoice then finds no match and changes
    // nothing.
    if (mainVoice_) s.StopVoice(mainVoice_);
    // Play also ends a pause, so one-shots held by that pause resume along with the new main clip.
    if (paused_) {
        s.PauseVoices(*this, false);
        paused_ = false;
    }
    mainVoice_ = s.StartVoice(*this, clip, false, 1);
}

void AudioSource::Stop() {
    if (system_) system_->StopVoices(*this);
    mainVoice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!system_) return;
    // The pause flags the voices that exist at this moment; a one-shot started afterwards begins
    // unpaused.
    paused_ = true;
    system_->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (!system_ || !paused_) return;
    paused_ = false;
    system_->PauseVoices(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot ignored while it is disabled or inactive")) return;
    if (!oneShot) {
        WarnOnce(kWarnNullShot, "PlayOneShot with no clip");
        return;
    }
    // The returned id is dropped, so a one-shot cannot be stopped alone and does not affect
    // time().
    System().StartVoice(*this, std::move(oneShot), true, volumeScale);
}

bool AudioSource::isPlaying() const {
    return system_ && system_->IsPlaying(*this);
}

float AudioSource::time() const {
    // Without a main voice the id is 0, which VoiceTime answers with 0.
    return system_ ? float(system_->VoiceTime(mainVoice_)) : 0.0f;
}

void RegisterAudioComponents() {
    RegisterComponent<AudioSource>();
}

}  // namespace engine
