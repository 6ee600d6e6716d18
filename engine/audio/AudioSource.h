// AudioSource: plays clips from its object. One main clip (Play, Stop, Pause, loop) plus any number of
// one-shots over it (PlayOneShot). A disabled or inactive source is silent: disabling stops what it
// plays, and enabling plays the clip again when `playOnAwake` is set, like the usual engine.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";

    std::shared_ptr<AudioClip> clip;  // what Play plays; changing it does not touch a playing clip
    float volume = 1;                 // [Limit: 0..1]
    float pitch = 1;          // [Limit: >= 0] playback rate (also shifts the tone); applies to one-shots too
    bool loop = false;        // read every frame: turning it off lets the clip finish its current pass
    bool playOnAwake = true;  // play `clip` whenever the source becomes enabled and active
    bool mute = false;        // silences without stopping: time runs on

    // Plays `clip` from its start, cutting off the main clip if it plays (one-shots go on).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at volume x `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    // True while the main clip or a one-shot plays (paused ones do not count); false once a
    // non-looping clip has run to its end.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // [Units: s] position in the main clip; 0 when it is not playing.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    enum WarnBits : unsigned { kWarnInactive = 1, kWarnNoClip = 2, kWarnNullShot = 4 };
    AudioSystem& System();
    bool CanPlay(const char* what);
    void WarnOnce(unsigned bit, const char* what);

    AudioSystem* system_ = nullptr;
    uint32_t mainVoice_ = 0;
    bool paused_ = false;
    unsigned warned_ = 0;  // WarnBits already logged
};

void RegisterAudioComponents();

}  // namespace engine
