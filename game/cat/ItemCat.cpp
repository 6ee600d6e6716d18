#include "game/cat/ItemCat.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/cat/Baloon.h"
#include "game/cat/CatExtras.h"
#include "game/cat/Football.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/Tutorial.h"
#include "game/shell/Aim.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"
#include "game/shell/Throwable.h"

namespace GrannyCat {

namespace {

constexpr float kSpecialParticlesDelay = 2;  // [Units: s] after a throw or drop

bool IsQuest(engine::World& world, int a, int b) {
    int quest = world.prefs().GetInt(game::prefkey::kQuest);
    return quest == a || quest == b;
}

}  // namespace

void ItemCat::Reflect(engine::TypeBuilder<ItemCat>& b) {
    b.Property("ItemPicked", &ItemCat::ItemPickedField, &ItemCat::SetItemPickedField);
    b.Field("playerDetection", &ItemCat::playerDetection);
    b.Field("gameManager", &ItemCat::gameManager);
    b.Field("rb", &ItemCat::rb);
    b.Field("t", &ItemCat::t);
    b.Field("speed", &ItemCat::speed);
    b.Field("attack", &ItemCat::attack);
    b.Field("hit", &ItemCat::hit);
    b.Field("target", &ItemCat::target);
    b.Field("HitGrannyFx", &ItemCat::HitGrannyFx);
    b.Field("DropSoundFx", &ItemCat::DropSoundFx);
    b.Field("BreakSound", &ItemCat::BreakSound);
    b.Field("isDart", &ItemCat::isDart);
    b.Field("ItemPieces", &ItemCat::ItemPieces);
    b.Field("rotate", &ItemCat::rotate);
    b.Field("rotate_Angle", &ItemCat::rotate_Angle);
    b.Field("isSpecial", &ItemCat::isSpecial);
    b.Field("SpecialParticles", &ItemCat::SpecialParticles);
    b.Field("isFootball", &ItemCat::isFootball);
    b.Op("PikBox", &ItemCat::PikBoxOp);
    b.Op("ThrowBox", &ItemCat::ThrowBoxOp);
    b.Op("RandomThrow", &ItemCat::RandomThrow);
    b.Op("SpecialPartclesOn", &ItemCat::SpecialPartclesOn);
    b.Op("DestroyItem", &ItemCat::DestroyItem);
    b.Op("HitItem", &ItemCat::HitItem);
    b.Op("PlaySound", &ItemCat::PlaySoundOp);
}

void ItemCat::OnEnable() {
    playerDetection = PlayerDetectionCat::instance;
    gameManager = GameManagerCat::instance;
    gameObject().SetLayer(engine::Layers::NameToLayer("GroundedItem"));
}

void ItemCat::Start() {
    rb.Reset(gameObject().GetComponent<engine::Rigidbody>());
    SetGravity(false);
}

// Picking

void ItemCat::PikBox(engine::Transform& parent) {
    gameObject().SetLayer(engine::Layers::NameToLayer("Item"));
    if (isSpecial) game::SetShown(SpecialParticles, *this, "SpecialParticles", false);
    if (isFootball && Football::instance) Football::instance->EnableGoalKeeper();

    transform().SetParent(&parent, true);
    game::throwable::HoldStill(rb.Get());

    KillPickTweens();
    engine::World& w = world();
    pickTurn_ = engine::Tweens::LocalRotate(w, transform(), glm::quat(1, 0, 0, 0), t).SetLink(*this);
    pickMove_ =
        engine::Tweens::LocalMove(w, transform(), glm::vec3(0.0f), t).SetLink(*this).OnComplete([this] {
            OnPickArrived();
        });
}

void ItemCat::OnPickArrived() {
    hit = false;
    ItemPicked = true;
    if (isDart && Tutorial::instance) Tutorial::instance->ShowMsg("Find Balloon to Pop it;");
}

bool ItemCat::IsFlyingIn() const {
    return pickMove_.IsActive() || pickTurn_.IsActive();
}

// A throw or drop while the item is still flying in must not be dragged back to the hold point, nor
// mark it as held when the stale tween ends.
void ItemCat::KillPickTweens() {
    pickMove_.Kill();
    pickTurn_.Kill();
    pickMove_ = {};
    pickTurn_ = {};
}

// Throwing and flight

void ItemCat::ThrowBox(const glm::vec3& hitPoint) {
    KillPickTweens();
    Invoke("SpecialPartclesOn", kSpecialParticlesDelay);
    transform().SetParent(nullptr, true);
    ReleaseFreezes();

    target = game::throwable::ThrowTarget(world(), hitPoint, kTypeName);

    attack = true;
    hit = false;
    if (isFootball && Football::instance) Football::instance->DisableGoalKeeper();
}

void ItemCat::Update() {
    if (!attack) return;
    if (hit) {
        attack = false;
        return;
    }
    // The spin is per frame on purpose: it is a look, not a motion.
    if (rotate) transform().Rotate(glm::vec3(rotate_Angle, 0, 0));
    game::throwable::FlyTowards(transform(), target, speed * world().time().deltaTime);
}

// Landing

bool ItemCat::InCountedFlight() const {
    return ItemPicked && attack;
}

// The cat that threw the item is not something to land on: the item leaves from its paws.
bool ItemCat::IsThrower(const engine::GameObject& other) const {
    const PlayerDetectionCat* cat = Cat();
    return cat && game::IsOwnedBy(other, cat->transform());
}

void ItemCat::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = *collision.gameObject;
    if (!InCountedFlight()) {
        if (other.CompareTag("Player")) OnTouchedByPlayer();
        return;
    }
    if (IsThrower(other)) return;

    Land();
    engine::Log::Info("Collision Occour");
    if (!other.CompareTag("Granny")) {
        attack = false;
        hit = true;
        PlaySound(DropSoundFx);
        DestroyItem();
        return;
    }

    engine::Log::Info("Hit with granny");
    attack = false;
    hit = true;
    Explode();
    PlaySound(HitGrannyFx);
    DestroyItem();
    if (Granny* granny = other.GetComponentInParent<Granny>())
        granny->GrannyFollow(isSpecial);
    else
        engine::Log::WarnOnce(
            "ItemCat.GrannyComponent",
            "ItemCat: \"" + other.Path() + "\" is tagged Granny but has no Granny; chase skipped");
    if (Tutorial::instance) Tutorial::instance->ShowMsg(Granny::kRunAwayMessage);
    if (IsQuest(world(), 3, 6)) {
        if (GameManagerCat* manager = Manager())
            manager->AddTargetAchived();
        else
            engine::Log::WarnOnce("ItemCat.gameManager", "ItemCat: no GameManagerCat; hit not counted");
    }
}

void ItemCat::OnTriggerEnter(engine::Collider& other) {
    if (!InCountedFlight()) return;
    if (IsThrower(other.gameObject())) return;
    Land();
    attack = false;
    hit = true;
    if (!other.gameObject().CompareTag("Baloons")) {
        PlaySound(DropSoundFx);
        Explode();
        DestroyItem();
        return;
    }
    Explode();
    engine::Log::Info(other.gameObject().name());
    if (!isDart) return;
    Baloon* stand = other.gameObject().GetComponent<Baloon>();
    if (stand && !stand->isPos) {
        stand->isPos = true;
        stand->BaloonPop();
    }
}

void ItemCat::Land() {
    gameObject().SetLayer(engine::Layers::NameToLayer("GroundedItem"));
    ItemPicked = false;
    SetGravity(true);
}

// The cat's push knocks over or breaks what it touches while the push window is open. A held item is
// carried, not touched.
void ItemCat::OnTouchedByPlayer() {
    if (!isActiveAndEnabled() || InCountedFlight()) return;
    PlayerDetectionCat* cat = Cat();
    if (!cat || !cat->isPunch) return;
    if (transform().IsChildOf(cat->transform())) return;
    SetGravity(true);
    HitItem();
}

// Breaking

void ItemCat::DestroyItem() {
    if (!ItemPieces) return;
    Break(true);
}

void ItemCat::HitItem() {
    if (ItemPieces) {
        Break(false);
        return;
    }
    ReleaseFreezes();
    Explode();
    PlaySound(HitGrannyFx);
}

void ItemCat::Break(bool angryReaction) {
    if (engine::Rigidbody* body = rb.Get()) world().Destroy(body);
    rb.Reset();

    if (transform().childCount() > 0)
        transform().GetChild(0)->gameObject().SetActive(false);
    else
        engine::Log::WarnOnce(
            "ItemCat.model." + gameObject().Path(),
            "ItemCat: \"" + gameObject().Path() + "\" has no intact model as its first child");
    gameObject().SetTag("Untagged");
    if (engine::Transform* pieces = ItemPieces.Get()) pieces->gameObject().SetActive(true);
    SetEnabled(false);
    PlaySound(BreakSound);

    if (IsQuest(world(), 1, 5)) {
        if (GameManagerCat* manager = Manager())
            manager->AddTargetAchived();
        else
            engine::Log::WarnOnce("ItemCat.gameManager", "ItemCat: no GameManagerCat; break not counted");
    }
    if (angryReaction && Granny::instance) Granny::instance->AngryReaction();
}

// Dropping

void ItemCat::RandomThrow() {
    KillPickTweens();
    Invoke("SpecialPartclesOn", kSpecialParticlesDelay);
    transform().SetParent(nullptr, true);
    game::throwable::Drop(rb.Get(), transform().forward());
    hit = false;
    if (isFootball && Football::instance) Football::instance->DisableGoalKeeper();
}

void ItemCat::SpecialPartclesOn() {
    if (isSpecial) game::SetShown(SpecialParticles, *this, "SpecialParticles", true);
}

// Helpers

// The links found when the item was enabled, or the scene's current ones for an item enabled before
// the cat or the manager woke.
PlayerDetectionCat* ItemCat::Cat() const {
    return playerDetection ? playerDetection.Get() : PlayerDetectionCat::instance.Get();
}

GameManagerCat* ItemCat::Manager() const {
    return gameManager ? gameManager.Get() : GameManagerCat::instance.Get();
}

void ItemCat::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    GameManagerCat* manager = Manager();
    if (!manager) {
        engine::Log::WarnOnce("ItemCat.sound", "ItemCat: no GameManagerCat; item sounds are silent");
        return;
    }
    if (!clip) return;
    if (engine::AudioSource* source =
            game::Required(manager->ItemAudioSource, *manager, "ItemAudioSource", "sound skipped"))
        source->PlayOneShot(clip);
}

void ItemCat::PlaySoundOp(std::string clipPath) {
    PlaySound(engine::LoadAudioClip(world(), clipPath));  // a bad path is logged there
}

void ItemCat::Explode() {
    game::throwable::Explode(rb.Get(), transform().position());
}

void ItemCat::SetGravity(bool on) {
    game::throwable::SetGravity(rb.Get(), on);
}

void ItemCat::ReleaseFreezes() {
    game::throwable::ReleaseFreezes(rb.Get());
}

void ItemCat::PikBoxOp(engine::GameObject* parent) {
    if (parent) PikBox(parent->transform());
}

void ItemCat::ThrowBoxOp(float x, float y, float z) {
    ThrowBox({x, y, z});
}

}  // namespace GrannyCat
