/*
 * Plays one-shots through a scene source that may be unset and passes clip loading on to the
 * engine.
 */
#include "game/cat/CatAudio.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace GrannyCat::cataudio {

void PlayOneShot(const engine::Ref<engine::AudioSource>& source,
                 const std::shared_ptr<engine::AudioClip>& clip, std::string_view sourceName) {
    // The clip is tested before the source, so an empty clip returns without a warning even when
    // the source is unset too.
    if (!clip) return;
    engine::AudioSource* player = source.Get();
    if (!player) {
        // The key holds only sourceName, so callers that share a name share one report.
        engine::Log::WarnOnce(
            std::string("GrannyCat.") + std::string(sourceName),
            std::string("GrannyCat: ") + std::string(sourceName) + " is not set; sound skipped");
        return;
    }
    player->PlayOneShot(clip);
}

std::shared_ptr<engine::AudioClip> LoadClip(engine::World& world, std::string_view path) {
    return engine::LoadAudioClip(world, path);
}

}  // namespace GrannyCat::cataudio
