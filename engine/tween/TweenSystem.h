// TweenSystem: runs every tween of a world on game time, after the components' Update, timers and
// sequences (the systems' OnUpdate step of the frame). A time scale of 0 pauses every tween. Tween
// records live in a pool that only grows, so a steady-state frame allocates nothing; a callback
// allocates only when it is given.
//
// Games start tweens through the Tweens builders (Tweens.h); this class is the engine side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;

enum class TweenKind : uint8_t {
    FillAmount,        // Image fill, float
    ImageAlpha,        // Image colour alpha, float
    TextAlpha,         // Text colour alpha, float
    Position,          // Transform world position, vec3 (some axes)
    LocalPosition,     // Transform local position, vec3 (some axes)
    LocalRotation,     // Transform local rotation, quaternion (x, y, z, w)
    LocalScale,        // Transform local scale, vec3 (some axes)
    AnchoredPosition,  // RectTransform anchored position, vec2
    ShakePosition,     // Transform local position, offsets around where it was
    ShakeRotation,     // Transform local rotation, Euler offsets in degrees
};

// Axis masks for the vector tweens.
inline constexpr uint8_t kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesAll = 7;

// What a builder asks for. `target` is the Image, Text, Transform or RectTransform that `kind` names;
// `life` is its life token (the tween dies with it).
struct TweenDef {
    TweenKind kind = TweenKind::LocalPosition;
    void* target = nullptr;
    const GameObject* owner = nullptr;
    const std::shared_ptr<char>* life = nullptr;
    glm::vec4 to{0.0f};
    uint8_t axes = kAxesAll;
    float duration = 0;  // [Units: s] [Limit: >= 0]
    Ease ease = Ease::OutQuad;
    // shakes
    glm::vec3 strength{0.0f};  // per axis: metres for position, degrees for rotation
    int vibrato = 10;          // [Limit: >= 1] direction changes per second
    float randomness = 90;     // [Units: degrees] [Limit: 0..180] how far each swing turns from the last
    bool fadeOut = true;       // swings shrink to nothing by the end
};

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    void OnUpdate(float dt) override;

    Tween Start(const TweenDef& def);
    // Kills every live tween whose target is `target` (or, for the GameObject form, any tween on the
    // object's transform or components); returns how many.
    int KillTarget(const void* target, bool complete);
    int KillObject(const GameObject& owner, bool complete);
    void KillAllTweens();

    int ActiveCount() const;  // waiting or running
    // Grows the pool so that `count` tweens can run without allocating.
    void Reserve(size_t count);

private:
    friend class Tween;
    struct Record;

    Record* Find(uint32_t slot, uint32_t generation);
    const Record* Find(uint32_t slot, uint32_t generation) const;
    uint32_t Acquire();
    void Release(uint32_t slot);
    void Begin(Record& r);
    void Apply(Record& r, float t);
    void ApplyShake(Record& r, float progress);
    glm::vec3 NextShakePoint(Record& r, int index);
    void GrowFreeRing(size_t capacity);
    void Finish(Record& r, bool complete);
    void RemoveShakeOffset(Record& r);
    bool TargetAlive(const Record& r) const;
    void CompactIfIdle();
    template <class Match>
    int KillWhere(const Match& match, bool complete);

    // Records by slot; each is its own allocation so a callback that starts tweens moves none of them.
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<uint32_t> active_;
    // Ended records, reused oldest first so a handle keeps its answer as long as possible.
    std::vector<uint32_t> freeRing_;
    size_t freeHead_ = 0;
    size_t freeCount_ = 0;
    int busy_ = 0;  // passes and kill loops in progress
};

}  // namespace engine
