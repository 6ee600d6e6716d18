#include "game/cat/GrannyHitRandomSound.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace GrannyCat {

void GrannyHitRandomSound::Reflect(engine::TypeBuilder<GrannyHitRandomSound>& t) {
    t.Op("PlayRandomHitSound", &GrannyHitRandomSound::PlayRandomHitSound);
    t.Op("PlayyellSound", &GrannyHitRandomSound::PlayyellSound);
    t.Op("PlayTorandoSound", &GrannyHitRandomSound::PlayTorandoSound);
    t.Op("PlayScreamSound", &GrannyHitRandomSound::PlayScreamSound);
    t.Op("PlayDiscoSound", &GrannyHitRandomSound::PlayDiscoSound);
}

void GrannyHitRandomSound::Awake() {
    engine::ClaimNewestInstance(instance, this);
}

void GrannyHitRandomSound::Start() {}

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
    if (index >= int(audioClips.size())) {
        engine::Log::WarnOnce(std::string("GrannyHitRandomSound.") + std::string(op),
                              "GrannyHitRandomSound: " + std::string(op) + " needs clip " +
                                  std::to_string(index) + " but \"" + gameObject().Path() + "\" holds " +
                                  std::to_string(audioClips.size()) + "; skipped");
        return;
    }
    PlayOnSource(audioClips[size_t(index)]);
}

// The audio module lands separately; until then the voice is silent.
void GrannyHitRandomSound::PlayOnSource(const std::shared_ptr<engine::AudioClip>&) {}

}  // namespace GrannyCat
