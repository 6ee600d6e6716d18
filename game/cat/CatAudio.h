// Sound helpers of the cat's components: one-shots on a scene audio source, and clips by content path
// for scenario calls.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class World;
}  // namespace engine

namespace GrannyCat::cataudio {

// Plays `clip` once on `source`; an unset source is reported once under `sourceName`, an empty clip
// plays nothing.
void PlayOneShot(const engine::Ref<engine::AudioSource>& source,
                 const std::shared_ptr<engine::AudioClip>& clip, std::string_view sourceName);

// The clip at a content path ("audio/drop.wav"), or null (logged by the loader).
std::shared_ptr<engine::AudioClip> LoadClip(engine::World& world, std::string_view path);

}  // namespace GrannyCat::cataudio
