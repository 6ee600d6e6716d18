/*
 * Registers ParticleSystem as playable for scenario checks; the static initialiser runs once, so
 * repeated calls add nothing, and the cast relies on the registered type name.
 */
#include "engine/render/RenderScenarioCommands.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scenario/ScenarioCommands.h"

namespace engine {

void RegisterRenderScenarioCommands() {
    static const bool once = [] {
        AddScenarioPlayable({std::string(ParticleSystem::kTypeName), [](const Component& c) {
                                 return static_cast<const ParticleSystem&>(c).isPlaying();
                             }});
        return true;
    }();
    (void)once;
}

}  // namespace engine
