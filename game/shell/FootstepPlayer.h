// FootstepPlayer: plays a random step sound each time the scene triggers PlayFootstep (an animation
// event, say). Not gated by "CanPlaySounds".
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

namespace game {

class FootstepPlayer : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FootstepPlayer";

    std::vector<std::shared_ptr<engine::AudioClip>> footstepSounds;
    engine::Ref<engine::AudioSource> footstepSource;  // may be empty: then nothing plays

    // A uniformly random clip of the list on the source, played from its start.
    void PlayFootstep();

    static void Reflect(engine::TypeBuilder<FootstepPlayer>& t);
};

}  // namespace game
