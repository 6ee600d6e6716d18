// GrannyHitRandomSound: the opponent's voice, shared by both games' managers. It plays a random angry
// clip on request, and a few fixed clips for scene events. The sound setting is not consulted.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GrannyHitRandomSound : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GrannyHitRandomSound";
    // The last voice to wake takes it.
    static inline engine::Ref<GrannyHitRandomSound> instance;

    // Fixed clips of the scene events (the list must hold at least six where these are bound).
    static constexpr int kYellClip = 2;
    static constexpr int kTornadoClip = 3;
    static constexpr int kScreamClip = 4;
    static constexpr int kDiscoClip = 5;

    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;  // scene
    engine::Ref<engine::AudioSource> audioSource;                // its own, fetched when it starts

    void Awake() override;
    void Start() override;

    // A clip of `audioClips` chosen uniformly at random; cuts off a sound still playing.
    void PlayRandomHitSound();
    void PlayyellSound();
    void PlayTorandoSound();
    void PlayScreamSound();
    void PlayDiscoSound();

    static void Reflect(engine::TypeBuilder<GrannyHitRandomSound>& t);

private:
    void PlayClip(int index, std::string_view op);
    void PlayOnSource(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace game
