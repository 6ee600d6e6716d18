// ParticleSystem: a burst or stream of particles (confetti, sparks, dust). The desktop renderer draws
// it while it plays; headless, each Play is recorded (how many, and the game time of the last) so
// tests can read that an effect went off. With `playOnAwake` it plays each time it is enabled, like
// the usual engine, so showing an effect object starts it.
#pragma once

#include "engine/core/Reflect.h"

namespace engine {

class ParticleSystem : public Component {
public:
    static constexpr std::string_view kTypeName = "ParticleSystem";

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.0f;  // [Units: s] [Limit: >= 0] a non-looping system stops by itself after this
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    // Starts (again, from the beginning, when it is playing). Ignored, and logged once, while the
    // component is disabled or its object inactive.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    double lastPlayTime() const { return lastPlayTime_; }  // [Units: s] game time; -1 before the first Play

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    bool playing_ = false;
    int playCount_ = 0;
    double lastPlayTime_ = -1;
    friend class Drawables;
    int drawableSlot_ = -1;
};

}  // namespace engine
