// ItemCheff: an object of a chef scene the player can pick up and throw (household items, food for
// the kittens, poop, the prank items of the item buttons). Picked, it flies into the hand; thrown, it
// flies straight at a fixed speed to the aimed point with gravity off; its first contact decides what
// it hit: the chef or teacher (special effects, the angry reaction and the chase), a side character
// (its damage state and sound, on any contact), a balloon volume (pushed away whole), or anything else
// (it drops). Breakable items swap their model for pieces that vanish after a second. It counts no
// quest targets.
//
// Section index: picking (PikBox), throwing and flight (ThrowBox, Update), contacts (OnCollisionEnter,
// OnTriggerEnter, the side characters), breaking (DestroyItem, HitItem), dropping (RandomThrow).
#pragma once

#include <memory>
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

namespace ChefMouse {

class GameManagerCheff;

class ItemCheff : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ItemCheff";
    static void Reflect(engine::TypeBuilder<ItemCheff>& t);

    static inline engine::Ref<ItemCheff> ins;  // the first item that woke (kept only)
    // Set when a picked item has arrived in the hand; cleared by the first contact of any thrown item.
    static inline bool ItemPicked = false;

    // links
    engine::Ref<GameManagerCheff> gameManager;  // found whenever the item is enabled
    engine::Ref<engine::Rigidbody> rb;          // taken when the scene starts; removed when it breaks

    // scene values
    float t = 0.5f;    // [Units: s] [Limit: >= 0] the pick flight into the hand
    float speed = 30;  // [Units: m/s] [Limit: >= 0] flight speed after a throw
    std::shared_ptr<engine::AudioClip> HitGrannyFx, DropSoundFx, BreakSound;
    engine::Ref<engine::Transform> ItemPieces;  // broken pieces; absent: unbreakable
    bool rotate = false;
    float rotate_Angle = 0;  // [Units: degrees per frame] spin about the item's own x axis
    bool isSpecial = false;  // picked only after a video; glows in flight
    engine::Ref<engine::GameObject> SpecialParticles;  // the glow; re-pointed at the chef's effect on a hit
    bool isUseable = false;                            // vanishes 1.5 s after its first contact
    bool isFire = false, isElectric = false, isTornado = false, isDisco = false;  // effects on the chef
    bool ishitParticles = false;
    engine::Ref<engine::GameObject> Hit_Particles;
    bool isFeed = false;                                       // food for the kittens
    bool isPoop = false;                                       // named "Poop" when aimed at
    bool isDart = false, isFootball = false, isMouse = false;  // scene flags nothing reads

    // state
    bool attack = false;     // flying to the target
    bool hit = false;        // the flight has ended
    glm::vec3 target{0.0f};  // [Units: m] where the flight goes

    // operations
    void PikBox(engine::Transform& parent);
    void ThrowBox(const glm::vec3& hitPoint);
    void RandomThrow();
    void HitItem();
    void DestroyItem();

    // named timers
    void SpecialPartclesOn();
    void Special_Particles_False();
    void HideItem();
    void DisableObjectPieces();

    // Thrown and still on its way: no contact yet, and not hovering at a target in open air.
    bool InFlight() const;

    // hooks
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PikBoxOp(engine::GameObject* parent);
    void ThrowBoxOp(float x, float y, float z);
    bool ItemPickedField() const { return ItemPicked; }
    void SetItemPickedField(bool picked) { ItemPicked = picked; }

    bool IsThrower(const engine::GameObject& other) const;
    void HitChef(engine::GameObject& other);
    void GrantEffects(engine::GameObject& chef);
    void SideCharacterReaction(engine::GameObject& other);
    void Land();
    void Break(float vanishAfter);
    void KillPickTweens();
    void Explode();
    void SetGravity(bool on);
    void ReleaseFreezes();
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    GameManagerCheff* Manager();

    double arrivedAt_ = -1;  // [Units: s] game time the flight reached its target; -1 before
    engine::Tween pickMove_;
    engine::Tween pickTurn_;
};

}  // namespace ChefMouse
