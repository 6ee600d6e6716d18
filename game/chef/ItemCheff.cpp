#include "game/chef/ItemCheff.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/chef/GameManagerCheff.h"
#include "game/chef/MouseManager.h"
#include "game/chef/Teacher_StudentAI.h"
#include "game/shell/Aim.h"
#include "game/shell/Required.h"
#include "game/shell/Throwable.h"

namespace ChefMouse {

namespace {

constexpr float kThrowGlowDelay = 2;            // [Units: s] the special glow comes back after a throw
constexpr float kDropGlowDelay = 1;             // [Units: s] ... and after a drop
constexpr float kGlowSeconds = 3;               // [Units: s] the glow shown
constexpr float kHideSeconds = 1.5f;            // [Units: s] a useable item vanishes after its first contact
constexpr float kPiecesSeconds = 1;             // [Units: s] broken pieces shown after a landing
constexpr float kHitPiecesSeconds = 1.5f;       // [Units: s] ... after HitItem
constexpr float kArrivalContactSeconds = 0.1f;  // [Units: s] a target reached on a surface is touched by then

// The side characters' damage states; `nested`: the state machine sits one child deeper.
struct SideReaction {
    std::string_view tag;
    std::string_view state;
    bool nested;
    bool showSecondChild;
};

constexpr std::array<SideReaction, 6> kSideReactions{{
    {"NPC", "Angry 0", false, true},
    {"Frog", "Armature_frog_empty_damage", false, false},
    {"OrrangeBuilder", "Armature_orangeman_empty_damage", false, false},
    {"bbshark", "Armature_bbshark_empty_damage", false, false},
    {"Sprunki", "Armature_sprunki|empty_damage", true, false},
    {"mouse", "Armature_mouse|damage", true, false},
}};

engine::GameObject* Child(engine::GameObject& object, int index) {
    engine::Transform& t = object.transform();
    return index < t.childCount() ? &t.GetChild(index)->gameObject() : nullptr;
}

}  // namespace

void ItemCheff::Reflect(engine::TypeBuilder<ItemCheff>& b) {
    using I = ItemCheff;
    b.Property("ItemPicked", &I::ItemPickedField, &I::SetItemPickedField);
    b.Field("gameManager", &I::gameManager)
        .Field("rb", &I::rb)
        .Field("t", &I::t)
        .Field("speed", &I::speed)
        .Field("attack", &I::attack)
        .Field("hit", &I::hit)
        .Field("target", &I::target)
        .Field("HitGrannyFx", &I::HitGrannyFx)
        .Field("DropSoundFx", &I::DropSoundFx)
        .Field("BreakSound", &I::BreakSound)
        .Field("ItemPieces", &I::ItemPieces)
        .Field("rotate", &I::rotate)
        .Field("rotate_Angle", &I::rotate_Angle)
        .Field("isSpecial", &I::isSpecial)
        .Field("SpecialParticles", &I::SpecialParticles)
        .Field("isUseable", &I::isUseable)
        .Field("isFire", &I::isFire)
        .Field("isElectric", &I::isElectric)
        .Field("isTornado", &I::isTornado)
        .Field("isDisco", &I::isDisco)
        .Field("ishitParticles", &I::ishitParticles)
        .Field("Hit_Particles", &I::Hit_Particles)
        .Field("isFeed", &I::isFeed)
        .Field("isPoop", &I::isPoop)
        .Field("isDart", &I::isDart)
        .Field("isFootball", &I::isFootball)
        .Field("isMouse", &I::isMouse);
    b.Op("PikBox", &I::PikBoxOp)
        .Op("ThrowBox", &I::ThrowBoxOp)
        .Op("RandomThrow", &I::RandomThrow)
        .Op("HitItem", &I::HitItem)
        .Op("DestroyItem", &I::DestroyItem)
        .Op("SpecialPartclesOn", &I::SpecialPartclesOn)
        .Op("Special_Particles_False", &I::Special_Particles_False)
        .Op("HideItem", &I::HideItem)
        .Op("DisableObjectPieces", &I::DisableObjectPieces);
}

void ItemCheff::Awake() {
    if (!ins) ins.Reset(this);
    // A prank item is activated and picked in the same call, before its Start: its body must be known.
    rb.Reset(gameObject().GetComponent<engine::Rigidbody>());
}

void ItemCheff::OnEnable() {
    gameManager = GameManagerCheff::instance;
    gameObject().SetLayer(engine::Layers::NameToLayer("GroundedItem"));
}

void ItemCheff::Start() {
    rb.Reset(gameObject().GetComponent<engine::Rigidbody>());
}

// Picking

void ItemCheff::PikBox(engine::Transform& parent) {
    gameObject().SetLayer(engine::Layers::NameToLayer("Item"));
    if (isSpecial) game::SetShown(SpecialParticles, *this, "SpecialParticles", false);
    if (isFeed && MouseManager::instance) MouseManager::instance->isfeed = true;

    transform().SetParent(&parent, true);
    // Prank objects may carry no body: they fly in and out on the tweens and the flight alone.
    game::throwable::HoldStill(rb.Get());

    KillPickTweens();
    engine::World& w = world();
    pickTurn_ = engine::Tweens::LocalRotate(w, transform(), glm::quat(1, 0, 0, 0), t).SetLink(*this);
    pickMove_ =
        engine::Tweens::LocalMove(w, transform(), glm::vec3(0.0f), t).SetLink(*this).OnComplete([this] {
            gameObject().SetActive(true);
            hit = false;
            ItemPicked = true;
        });
}

// A throw or drop while the item is still flying in must not be dragged back to the hand, nor marked
// as held when the stale tween ends.
void ItemCheff::KillPickTweens() {
    pickMove_.Kill();
    pickTurn_.Kill();
    pickMove_ = {};
    pickTurn_ = {};
}

// Throwing and flight

void ItemCheff::ThrowBox(const glm::vec3& hitPoint) {
    KillPickTweens();
    Invoke("SpecialPartclesOn", kThrowGlowDelay);
    transform().SetParent(nullptr, true);
    ReleaseFreezes();
    target = game::throwable::ThrowTarget(world(), hitPoint, kTypeName);
    arrivedAt_ = -1;
    attack = true;
    hit = false;
}

void ItemCheff::Update() {
    if (!attack) return;
    if (hit) {
        attack = false;
        return;
    }
    // The spin is per frame on purpose: it is a look, not a motion.
    if (rotate) transform().Rotate(glm::vec3(rotate_Angle, 0, 0));
    if (game::throwable::FlyTowards(transform(), target, speed * world().time().deltaTime) && arrivedAt_ < 0)
        arrivedAt_ = world().time().time;
}

// An item that has reached a target on a surface touches it within a physics step or two; one that
// still hovers after that reached a point in open air and stays there.
bool ItemCheff::InFlight() const {
    if (!attack || hit) return false;
    return arrivedAt_ < 0 || world().time().time - arrivedAt_ < kArrivalContactSeconds;
}

void ItemCheff::SpecialPartclesOn() {
    if (!isSpecial) return;
    game::SetShown(SpecialParticles, *this, "SpecialParticles", true);
    Invoke("Special_Particles_False", kGlowSeconds);
}

// Whatever the field holds now: after a special hit on the chef, the chef's own effect object.
void ItemCheff::Special_Particles_False() {
    if (SpecialParticles) SpecialParticles->SetActive(false);
}

// Contacts

// The player that threw the item is not something to land on: the item leaves from its hands.
bool ItemCheff::IsThrower(const engine::GameObject& other) const {
    const MouseManager* mouse = MouseManager::instance.Get();
    return mouse && game::IsOwnedBy(other, mouse->transform());
}

void ItemCheff::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = *collision.gameObject;
    if (ItemPicked && attack && !IsThrower(other)) {
        if (ishitParticles) game::SetShown(Hit_Particles, *this, "Hit_Particles", true);
        Land();
        engine::Log::Info("Collision Occour");
        engine::Log::Info(other.name());
        if (other.CompareTag("Granny")) {
            GrantEffects(other);
            engine::Log::Info("Hit with granny");
            if (GameManagerCheff* manager = Manager()) manager->PlayBtnSound(manager->laughSound);
            HitChef(other);
        } else if (other.CompareTag("Teacher")) {
            engine::Log::Info("Hit with granny");
            HitChef(other);
        } else {
            attack = false;
            hit = true;
            PlaySound(DropSoundFx);
            DestroyItem();
        }
        if (isUseable) Invoke("HideItem", kHideSeconds);
    }
    SideCharacterReaction(other);
}

// Each effect flag of the item, in the order electric, fire, tornado, disco.
void ItemCheff::GrantEffects(engine::GameObject& chef) {
    Teacher_StudentAI* ai = chef.GetComponentInParent<Teacher_StudentAI>();
    GameManagerCheff* manager = GameManagerCheff::instance.Get();
    struct Effect {
        bool ItemCheff::*flag;
        engine::Ref<engine::GameObject> ChefOpponentAI::*object;
        int reward;
        std::string_view log;
    };
    const std::array<Effect, 4> effects{{
        {&ItemCheff::isElectric, &ChefOpponentAI::electricEffect, 2, ""},
        {&ItemCheff::isFire, &ChefOpponentAI::FireEffect, 0, "fireeeeeee"},
        {&ItemCheff::isTornado, &ChefOpponentAI::TornadoEffect, 3, "Tornadooooo"},
        {&ItemCheff::isDisco, &ChefOpponentAI::DiscoEffect, 4, "Discooooo"},
    }};
    for (const Effect& effect : effects) {
        if (!(this->*effect.flag)) continue;
        if (ai) SpecialParticles = ai->*effect.object;
        if (manager) manager->GrantReward(effect.reward);
        if (!effect.log.empty()) engine::Log::Info(std::string(effect.log));
    }
}

void ItemCheff::HitChef(engine::GameObject& other) {
    attack = false;
    hit = true;
    Explode();
    PlaySound(HitGrannyFx);
    DestroyItem();
    if (Teacher_StudentAI* ai = other.GetComponentInParent<Teacher_StudentAI>())
        ai->BearFollow(isSpecial);
    else
        engine::Log::WarnOnce("ItemCheff.NoAI." + other.Path(),
                              "ItemCheff: \"" + other.Path() + "\" is tagged " + other.tag() +
                                  " but has no Teacher_StudentAI; it cannot react");
}

void ItemCheff::SideCharacterReaction(engine::GameObject& other) {
    for (const SideReaction& reaction : kSideReactions) {
        if (!other.CompareTag(reaction.tag)) continue;
        engine::GameObject* holder = Child(other, 0);
        if (holder && reaction.nested) holder = Child(*holder, 0);
        engine::Animator* anim = holder ? holder->GetComponent<engine::Animator>() : nullptr;
        if (anim)
            anim->Play(reaction.state);
        else
            engine::Log::WarnOnce(
                "ItemCheff.SideAnim." + other.Path(),
                "ItemCheff: \"" + other.Path() + "\" has no animator where its damage state plays");
        if (reaction.showSecondChild)
            if (engine::GameObject* second = Child(other, 1)) second->SetActive(true);
        if (engine::AudioSource* source = other.GetComponent<engine::AudioSource>()) source->Play();
        return;
    }
}

// Any trigger volume lands a flying item; balloons push it away whole.
void ItemCheff::OnTriggerEnter(engine::Collider& other) {
    if (!ItemPicked || !attack || IsThrower(other.gameObject())) return;
    Land();
    attack = false;
    hit = true;
    if (other.gameObject().CompareTag("Baloons")) {
        Explode();
        engine::Log::Info(other.gameObject().name());
    } else {
        PlaySound(DropSoundFx);
        Explode();
        DestroyItem();
    }
    if (isUseable) Invoke("HideItem", kHideSeconds);
}

void ItemCheff::Land() {
    gameObject().SetLayer(engine::Layers::NameToLayer("GroundedItem"));
    ItemPicked = false;
    SetGravity(true);
}

// Breaking

void ItemCheff::DestroyItem() {
    if (!ItemPieces) return;
    Break(kPiecesSeconds);
    if (engine::Collider* collider = gameObject().GetComponent<engine::Collider>())
        collider->SetEnabled(false);
}

void ItemCheff::HitItem() {
    if (!ItemPieces) {
        ReleaseFreezes();
        Explode();
        PlaySound(HitGrannyFx);
        return;
    }
    Break(kHitPiecesSeconds);
    SetEnabled(false);
}

void ItemCheff::Break(float vanishAfter) {
    if (engine::Rigidbody* body = rb.Get()) world().Destroy(body);
    rb.Reset();
    if (engine::GameObject* model = Child(gameObject(), 0))
        model->SetActive(false);
    else
        engine::Log::WarnOnce("ItemCheff.model." + gameObject().Path(),
                              "ItemCheff: \"" + gameObject().Path() + "\" has no model as its first child");
    gameObject().SetTag("Untagged");
    if (engine::Transform* pieces = ItemPieces.Get()) pieces->gameObject().SetActive(true);
    Invoke("DisableObjectPieces", vanishAfter);
    PlaySound(BreakSound);
}

void ItemCheff::DisableObjectPieces() {
    gameObject().SetActive(false);
}

void ItemCheff::HideItem() {
    gameObject().SetActive(false);
}

// Dropping

void ItemCheff::RandomThrow() {
    KillPickTweens();
    Invoke("SpecialPartclesOn", kDropGlowDelay);
    transform().SetParent(nullptr, true);
    game::throwable::Drop(rb.Get(), transform().forward());
    hit = false;
}

// Helpers

GameManagerCheff* ItemCheff::Manager() {
    if (!gameManager) gameManager = GameManagerCheff::instance;
    if (!gameManager)
        engine::Log::WarnOnce("ItemCheff.gameManager",
                              "ItemCheff: no GameManagerCheff; item sounds are silent");
    return gameManager.Get();
}

// One-shot on the manager's item source, whatever the sound setting.
void ItemCheff::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    GameManagerCheff* manager = Manager();
    if (!manager || !clip) return;
    if (engine::AudioSource* source =
            game::Required(manager->ItemAudioSource, *manager, "ItemAudioSource", "sound skipped"))
        source->PlayOneShot(clip);
}

void ItemCheff::Explode() {
    game::throwable::Explode(rb.Get(), transform().position());
}

void ItemCheff::SetGravity(bool on) {
    game::throwable::SetGravity(rb.Get(), on);
}

void ItemCheff::ReleaseFreezes() {
    game::throwable::ReleaseFreezes(rb.Get());
}

void ItemCheff::PikBoxOp(engine::GameObject* parent) {
    if (parent) PikBox(parent->transform());
}

void ItemCheff::ThrowBoxOp(float x, float y, float z) {
    ThrowBox({x, y, z});
}

}  // namespace ChefMouse
