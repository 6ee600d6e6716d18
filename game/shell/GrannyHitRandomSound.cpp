/*
 * Plays clips from one list through one audio source, by random choice or by fixed index. Awake
 * publishes the component as the shared instance and Start fetches the source. The fixed-clip
 * methods pass through PlayClip, which checks the index, and both routes end in PlayOnSource,
 * which checks the source and the clip. A failed check logs a warning and plays nothing.
 */
#include "game/shell/GrannyHitRandomSound.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void GrannyHitRandomSound::Reflect(engine::TypeBuilder<GrannyHitRandomSound>& t) {
    t.Field("audioClips", &GrannyHitRandomSound::audioClips);
    t.Field("audioSource", &GrannyHitRandomSound::audioSource);

    // These strings are the names the methods are called by, odd spellings included, so renaming
    // one breaks its callers.
    t.Op("PlayRandomHitSound", &GrannyHitRandomSound::PlayRandomHitSound);
    t.Op("PlayyellSound", &GrannyHitRandomSound::PlayyellSound);
    t.Op("PlayTorandoSound", &GrannyHitRandomSound::PlayTorandoSound);
    t.Op("PlayScreamSound", &GrannyHitRandomSound::PlayScreamSound);
    t.Op("PlayDiscoSound", &GrannyHitRandomSound::PlayDiscoSound);
}

void GrannyHitRandomSound::Awake() {
    engine::ClaimNewestInstance(instance, this);
}

void GrannyHitRandomSound::Start() {
    // This replaces whatever the reflected field held before the start.
    audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void GrannyHitRandomSound::PlayRandomHitSound() {
    if (audioClips.empty()) {
        engine::Log::WarnOnce("GrannyHitRandomSound.Empty", "GrannyHitRandomSound: \"" + gameObject().Path() +
                                                                "\" has no audioClips; the cry is silent");
        return;
    }
    PlayOnSource(audioClips[size_t(world().random().Range(0, int(audioClips.size())))]);
}

void GrannyHitRandomSound::PlayyellSound() {
    PlayClip(kYellClip, "PlayyellSound");
}
void GrannyHitRandomSound::PlayTorandoSound() {
    PlayClip(kTornadoClip, "PlayTorandoSound");
}
void GrannyHitRandomSound::PlayScreamSound() {
    PlayClip(kScreamClip, "PlayScreamSound");
}
void GrannyHitRandomSound::PlayDiscoSound() {
    PlayClip(kDiscoClip, "PlayDiscoSound");
}

void GrannyHitRandomSound::PlayClip(int index, std::string_view op) {
    // Callers pass the constants 2 to 5, so only the upper end is tested. With four clips, index 3
    // plays while index 4 warns and is skipped.
    if (index >= int(audioClips.size())) {
        // The op is part of the key, so a warning about one fixed clip does not silence that of
        // another.
        engine::Log::WarnOnce(std::string("GrannyHitRandomSound.") + std::string(op),
                              "GrannyHitRandomSound: " + std::string(op) + " needs clip " +
                                  std::to_string(index) + " but \"" + gameObject().Path() + "\" holds " +
                                  std::to_string(audioClips.size()) + "; skipped");
        return;
    }
    PlayOnSource(audioClips[size_t(index)]);
}

void GrannyHitRandomSound::PlayOnSource(const std::shared_ptr<engine::AudioClip>& clip) {
    // Asked before it has started (another component's Start ran first): fetch the source now.
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::WarnOnce(
            "GrannyHitRandomSound.NoSource",
            "GrannyHitRandomSound: \"" + gameObject().Path() + "\" has no AudioSource; silent");
        return;
    }
    // A list entry can itself be null, so the check sits here, where random and fixed choices
    // meet.
    if (!clip) {
        engine::Log::WarnOnce(
            "GrannyHitRandomSound.NullClip",
            "GrannyHitRandomSound: \"" + gameObject().Path() + "\" lists an empty clip; skipped");
        return;
    }
    // Replacing the clip cuts off a cry still playing.
    audioSource->clip = clip;
    audioSource->Play();
}

}  // namespace game
