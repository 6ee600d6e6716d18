// ItemCat: a household object the cat can pick up and throw. It lies on the ground ("GroundedItem"),
// flies into the cat's hold point when picked, flies straight to the aimed point when thrown, and on
// landing breaks (intact model hidden, pieces shown), hits the granny or pops a balloon.
//
// Section index: picking (PikBox), throwing and flight (ThrowBox, Update), landing (OnCollisionEnter,
// OnTriggerEnter), breaking (DestroyItem, HitItem), dropping (RandomThrow).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace GrannyCat {

class GameManagerCat;
class PlayerDetectionCat;

class ItemCat : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ItemCat";
    static void Reflect(engine::TypeBuilder<ItemCat>& t);

    // Set when a picked item has settled in the hold point; cleared by the first counted landing of
    // any thrown item. Shared by every item, like the held state it stands for.
    static inline bool ItemPicked = false;

    // links, found when the item is enabled or starts
    engine::Ref<PlayerDetectionCat> playerDetection;
    engine::Ref<GameManagerCat> gameManager;
    engine::Ref<engine::Rigidbody> rb;  // removed when the item breaks

    // scene values
    float t = 0.5f;    // [Units: s] [Limit: >= 0] duration of the two pick tweens
    float speed = 30;  // [Units: m/s] [Limit: >= 0] flight speed after a throw
    std::shared_ptr<engine::AudioClip> HitGrannyFx;  // hitting the granny, or knocked over
    std::shared_ptr<engine::AudioClip> DropSoundFx;  // a thrown item landing elsewhere
    std::shared_ptr<engine::AudioClip> BreakSound;
    bool isDart = false;                        // pops balloons and prompts for them
    engine::Ref<engine::Transform> ItemPieces;  // broken pieces, hidden until it breaks; absent: unbreakable
    bool rotate = false;                        // spin in flight
    float rotate_Angle = 0;                     // [Units: degrees per frame] spin about the item's own x axis
    bool isSpecial = false;                     // offered with the pick-after-video button
    engine::Ref<engine::GameObject> SpecialParticles;  // shown on a special item while it is not held
    bool isFootball = false;                           // switches the goalkeepers

    // state
    bool attack = false;     // in flight after a throw
    bool hit = false;        // landed
    glm::vec3 target{0.0f};  // [Units: m] the flight's end point

    // operations
    void PikBox(engine::Transform& parent);
    void ThrowBox(const glm::vec3& hitPoint);
    void RandomThrow();
    void SpecialPartclesOn();
    void DestroyItem();
    void HitItem();
    // One-shot on the manager's item audio source, whatever the sound setting.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    // hooks
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // A pick tween is still carrying the item to the hold point.
    bool IsFlyingIn() const;
    // In a throw that lands with effects: thrown while an item was held.
    bool InCountedFlight() const;
    // The cat's body touched the item (its push breaks or knocks it over while the window is open).
    void OnTouchedByPlayer();

private:
    // scenario and button forms of the operations above
    void PikBoxOp(engine::GameObject* parent);
    void ThrowBoxOp(float x, float y, float z);
    void PlaySoundOp(std::string clipPath);
    bool ItemPickedField() const { return ItemPicked; }
    void SetItemPickedField(bool picked) { ItemPicked = picked; }

    void KillPickTweens();
    void OnPickArrived();
    PlayerDetectionCat* Cat() const;
    GameManagerCat* Manager() const;
    bool IsThrower(const engine::GameObject& other) const;
    void Land();
    void Break(bool angryReaction);
    void Explode();
    void SetGravity(bool on);
    void ReleaseFreezes();

    engine::Tween pickMove_;
    engine::Tween pickTurn_;
};

}  // namespace GrannyCat
