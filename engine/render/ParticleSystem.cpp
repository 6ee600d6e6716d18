/*
 * Keeps the play state of a particle effect as a flag, a counter and a start time taken from the
 * world's clock. Enabling joins the Drawables and may call Play; Update ends a non-looping run,
 * and disabling stops it and leaves the list.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Drawables.h"

namespace engine {

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("color", &ParticleSystem::color)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    if (!isActiveAndEnabled()) {
        // As the usual engine: an effect on a hidden object does not play.
        Log::WarnOnce(
            "ParticleSystem.Play:" + gameObject().Path(),
            "ParticleSystem on \"" + gameObject().Path() + "\": Play while inactive or disabled is ignored");
        return;
    }
    playing_ = true;
    // A Play during a run counts too and restarts its time.
    ++playCount_;
    lastPlayTime_ = world().time().time;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnEnable() {
    world().GetSystem<Drawables>().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    world().GetSystem<Drawables>().Remove(*this);
}

// With duration 1, a run started at 2.0 ends at the first Update at or after 3.0.
void ParticleSystem::Update() {
    if (playing_ && !loop && world().time().time - lastPlayTime_ >= double(duration)) playing_ = false;
}

}  // namespace engine
