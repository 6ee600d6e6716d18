/*
 * Plays one random clip per call through a single source, replacing the clip that source held.
 */
#include "game/shell/FootstepPlayer.h"

#include "engine/core/World.h"

namespace game {

void FootstepPlayer::PlayFootstep() {
    engine::AudioSource* source = footstepSource.Get();
    if (footstepSounds.empty() || !source) return;
    // The upper bound is taken as exclusive: three clips give an index from 0 to 2.
    const int index = world().random().Range(0, int(footstepSounds.size()));
    source->clip = footstepSounds[size_t(index)];
    source->Play();
}

void FootstepPlayer::Reflect(engine::TypeBuilder<FootstepPlayer>& t) {
    t.Field("footstepSounds", &FootstepPlayer::footstepSounds)
        .Field("footstepSource", &FootstepPlayer::footstepSource);
    t.Op("PlayFootstep", &FootstepPlayer::PlayFootstep);
}

}  // namespace game
