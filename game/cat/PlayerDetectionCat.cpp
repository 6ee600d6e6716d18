// PlayerDetectionCat, first half: aiming, picking, throwing, hint hands and the cat's animation.
// Pick-ups, skills and the push are in PlayerDetectionCatActions.cpp.
#include "game/cat/PlayerDetectionCat.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/ItemCat.h"
#include "game/cat/Tutorial.h"
#include "game/shell/Aim.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace GrannyCat {

namespace {

// Red, green, blue, alpha. Green marks a pick-up while looking and any target other than the
// granny while holding; red marks the granny while holding or punching; white is used for the
// rest.
const glm::vec4 kCrosshairItem{0, 1, 0, 1};
const glm::vec4 kCrosshairGranny{1, 0, 0, 1};
const glm::vec4 kCrosshairNone{1, 1, 1, 1};
// The aim starts this far before the cat's depth along the view, so items beside it still count.
constexpr float kAimBehindCat = 0.6f;  // [Units: m]

// Look and PickableItem share this test, so what is offered under the crosshair and what may be
// picked go by the same tags.
bool IsPickUpTag(const engine::GameObject& object) {
    return object.CompareTag("Item") || object.CompareTag("Ball");
}

}  // namespace

void PlayerDetectionCat::Reflect(engine::TypeBuilder<PlayerDetectionCat>& t) {
    t.Field("gameManager", &PlayerDetectionCat::gameManager);
    t.Field("mediation", &PlayerDetectionCat::mediation);
    t.Field("cam", &PlayerDetectionCat::cam);
    // ray and hit go through accessors because their outside form differs from the stored one: ray
    // is written as a list of two vectors, and hit is an object instead of a collider with a
    // point.
    t.Property("ray", &PlayerDetectionCat::RayField, &PlayerDetectionCat::SetRayField);
    t.Property("hit", &PlayerDetectionCat::HitField, &PlayerDetectionCat::SetHitField);
    t.Field("detectRange", &PlayerDetectionCat::detectRange);
    t.Field("hitPoint", &PlayerDetectionCat::hitPoint);
    t.Field("Crosshair", &PlayerDetectionCat::Crosshair);
    t.Field("catAnim", &PlayerDetectionCat::catAnim);
    t.Field("grandma", &PlayerDetectionCat::grandma);
    t.Field("ItemPikPos", &PlayerDetectionCat::ItemPikPos);
    t.Field("ItemPikBtn", &PlayerDetectionCat::ItemPikBtn);
    t.Field("SpecialPikBtn", &PlayerDetectionCat::SpecialPikBtn);
    t.Field("ItemThrowBtn", &PlayerDetectionCat::ItemThrowBtn);
    t.Field("Grab_Hand", &PlayerDetectionCat::Grab_Hand);
    t.Field("Attack_Hand", &PlayerDetectionCat::Attack_Hand);
    t.Field("gun_Hand", &PlayerDetectionCat::gun_Hand);
    t.Field("Punch_Hand", &PlayerDetectionCat::Punch_Hand);
    t.Field("CatFoot", &PlayerDetectionCat::CatFoot);
    t.Field("CatBody", &PlayerDetectionCat::CatBody);
    t.Field("Fire_gun", &PlayerDetectionCat::Fire_gun);
    t.Field("GunBtn", &PlayerDetectionCat::GunBtn);
    t.Field("PunchBtn", &PlayerDetectionCat::PunchBtn);
    t.Field("punch", &PlayerDetectionCat::punch);
    t.Field("spawnPoint", &PlayerDetectionCat::spawnPoint);
    t.Field("yellowBall", &PlayerDetectionCat::yellowBall);
    t.Field("greenBall", &PlayerDetectionCat::greenBall);
    t.Field("blueBall", &PlayerDetectionCat::blueBall);
    t.Field("ItemPiked", &PlayerDetectionCat::ItemPiked);
    t.Field("Mousemachine", &PlayerDetectionCat::Mousemachine);
    t.Field("fireball", &PlayerDetectionCat::fireball);
    t.Field("setOutline", &PlayerDetectionCat::setOutline);
    t.Field("isdetect", &PlayerDetectionCat::isdetect);
    t.Field("ispikItem", &PlayerDetectionCat::ispikItem);
    t.Field("isGetPunch", &PlayerDetectionCat::isGetPunch);
    t.Field("ishitGranny", &PlayerDetectionCat::ishitGranny);
    t.Field("isPunch", &PlayerDetectionCat::isPunch);
    t.Field("curr_skill", &PlayerDetectionCat::curr_skill);
    t.Op("PikBox", &PlayerDetectionCat::PikBox);
    t.Op("PikSpecialItem", &PlayerDetectionCat::PikSpecialItem);
    t.Op("ThrowBox", &PlayerDetectionCat::ThrowBox);
    t.Op("ThrowItemRandom", &PlayerDetectionCat::ThrowItemRandom);
    t.Op("FireGun", &PlayerDetectionCat::FireGun);
    t.Op("AttackPunchBtn", &PlayerDetectionCat::AttackPunchBtn);
    t.Op("AttackCat", &PlayerDetectionCat::AttackCat);
    t.Op("CatWalk", &PlayerDetectionCat::CatWalk);
    t.Op("CatJump", &PlayerDetectionCat::CatJump);
    t.Op("GrantReward", &PlayerDetectionCat::GrantReward);
    t.Op("GetPunch", &PlayerDetectionCat::GetPunch);
    t.Op("DieCat", &PlayerDetectionCat::DieCat);
    t.Op("ItemPikBtnStatus", &PlayerDetectionCat::ItemPikBtnStatus);
    t.Op("ItemThrowBtnStatus", &PlayerDetectionCat::ItemThrowBtnStatus);
    // "ResetJump" is also the name CatJump passes to Invoke, so the two must match.
    t.Op("ResetJump", &PlayerDetectionCat::ResetJump);
    t.Op("ResetPunch", &PlayerDetectionCat::ResetPunch);
    t.Op("HideGun", &PlayerDetectionCat::HideGun);
}

void PlayerDetectionCat::Awake() {
    // Other components find the cat through this instance, among them Mouse::Start and
    // MoleGame::Cat.
    engine::ClaimFirstInstance(instance, this);
}

void PlayerDetectionCat::Start() {
    gameManager = GameManagerCat::instance;
    mediation = game::Ads_Manager::instance;
    // May find nothing yet; CastAim looks again while cam is empty.
    cam.Reset(engine::Camera::Main(world()));
    // Puts the cat in looking mode, the first of the three aim modes in LateUpdate.
    isdetect = true;
}

// Aiming

// After movement, so the aim follows where the cat and its camera are this frame.
void PlayerDetectionCat::LateUpdate() {
    // At most one mode runs per frame, and isdetect wins over the others. A pick therefore has to
    // clear isdetect as well as set ispikItem, or Hold would not run. With all three flags false,
    // hit and hitPoint keep their last values.
    if (isdetect)
        Look();
    else if (ispikItem)
        Hold();
    else if (isGetPunch)
        PunchAim();
}

// The nearest thing along the view within detectRange that is not the cat itself (its body, or the
// item in its paws, which sit in front of the camera). The third-person camera sits behind the cat, so
// the reach is counted from where the view passes the cat: what lies between the camera and the cat
// (a prop behind it, a wall the camera leans on) is never aimed at, and a throw never flies back.
bool PlayerDetectionCat::CastAim() {
    // Covers a camera that was missing at Start or has gone since.
    if (!cam) cam.Reset(engine::Camera::Main(world()));
    engine::Camera* camera = cam.Get();
    if (!camera) {
        engine::Log::WarnOnce("PlayerDetectionCat.cam",
                              "PlayerDetectionCat: the scene has no main camera; the aim finds nothing");
        // Cleared so that HitField does not report a target from an earlier frame.
        hit = {};
        return false;
    }
    ray = game::PlayerAimRay(*camera, transform(), kAimBehindCat);
    engine::RaycastHit nearest;
    const engine::RaycastHit* found =
        game::NearestHitSkipping(world(), ray, detectRange, transform(), nearest, aimHits_);
    if (!found) {
        hit = {};
        return false;
    }
    // Copied into the member at once, because nearest lives only as long as this call. Only the
    // collider and point are kept.
    hit.collider.Reset(found->collider);
    hit.point = found->point;
    return true;
}

void PlayerDetectionCat::Look() {
    // On a miss nothing below runs, so the last item stays highlighted and selected until the view
    // meets something else.
    if (!CastAim()) return;
    engine::GameObject& object = hit.collider->gameObject();

    if (IsPickUpTag(object)) {
        engine::Component* outline = FindOutline(object);
        // Going straight from one item to another does not pass through the part below that clears
        // the highlight, so the old outline is switched off here before the new one is stored.
        if (outline && outline != setOutline.Get()) {
            if (engine::Component* old = setOutline.Get()) OutlineDisable(*old);
            setOutline.Reset(outline);
        }
        if (engine::Component* current = setOutline.Get()) OutlineEnable(*current);
        // Must be set before ItemPikBtnStatus, which reads it to choose between the normal and the
        // special button.
        ItemPiked.Reset(&object.transform());
        ItemPikBtnStatus(true);
        SetCrosshair(kCrosshairItem);
        return;
    }

    if (engine::Component* old = setOutline.Get()) OutlineDisable(*old);
    setOutline.Reset();
    if (object.CompareTag("MouseMachine")) {
        // The machine is remembered after the aim leaves it, because the branch below needs it to
        // hide its button. The distance is measured from the cat, not the camera, and a cat
        // exactly at the limit is already too far.
        Mousemachine.Reset(&object.transform());
        float distance = glm::distance(transform().position(), object.transform().position());
        MouseMachinePlayBtnStatus(object.transform(), distance < kMouseMachineReach);
    } else if (engine::Transform* machine = Mousemachine.Get()) {
        MouseMachinePlayBtnStatus(*machine, false);
    }
    // Reset before the call below: with no item, ItemPikBtnStatus hides both pick buttons, but
    // with one still set it would change only the button of that item's kind.
    ItemPiked.Reset();
    ItemPikBtnStatus(false);
    SetCrosshair(kCrosshairNone);
}

void PlayerDetectionCat::ClearHighlightOnHold() {
    // Hold and PunchAim call this every frame. The first call finds the outline, logs it and drops
    // it; later ones return here, so the log gets one line per hold and not one per frame.
    engine::Component* outline = setOutline.Get();
    if (!outline) return;
    engine::Log::Info(outline->gameObject().name());
    OutlineDisable(*outline);
    setOutline.Reset();
}

void PlayerDetectionCat::Hold() {
    ClearHighlightOnHold();
    // Zeroed first, so after a miss hitPoint is (0, 0, 0), and ThrowBox passes that on as it
    // stands. The crosshair keeps its last colour in that case.
    hitPoint = glm::vec3(0.0f);
    if (!CastAim()) return;
    hitPoint = hit.point;
    if (hit.collider->gameObject().CompareTag("Granny")) {
        SetCrosshair(kCrosshairGranny);
    } else {
        ItemPikBtnStatus(false);
        SetCrosshair(kCrosshairItem);
    }
}

void PlayerDetectionCat::PunchAim() {
    // The highlight has to go here too, since Look, which normally manages it, does not run in
    // this mode.
    ClearHighlightOnHold();
    hitPoint = glm::vec3(0.0f);
    if (!CastAim()) return;
    hitPoint = hit.point;
    ishitGranny = hit.collider->gameObject().CompareTag("Granny");
    SetCrosshair(ishitGranny ? kCrosshairGranny : kCrosshairNone);
}

void PlayerDetectionCat::SetCrosshair(const glm::vec4& color) {
    // The crosshair is optional; without an image the aim still works.
    if (engine::Image* image = Crosshair.Get()) image->color = color;
}

// Buttons and hint hands

void PlayerDetectionCat::ItemPikBtnStatus(bool en) {
    // Works on whatever ItemPiked holds, so callers must update that first. A special item uses
    // the video button and other items the normal one. Without an ItemCat both buttons are hidden,
    // even when en is true, for example for an object tagged "Ball" that lacks the component.
    ItemCat* item = ItemPiked ? ItemPiked->gameObject().GetComponent<ItemCat>() : nullptr;
    if (item) {
        game::SetShown(item->isSpecial ? SpecialPikBtn : ItemPikBtn, *this,
                       item->isSpecial ? "SpecialPikBtn" : "ItemPikBtn", en);
    } else {
        game::SetShown(ItemPikBtn, *this, "ItemPikBtn", false);
        game::SetShown(SpecialPikBtn, *this, "SpecialPikBtn", false);
    }
    if (en && FirstTime(game::prefkey::kFirtsGrab)) game::SetShown(Grab_Hand, *this, "Grab_Hand", true);
}

void PlayerDetectionCat::ItemThrowBtnStatus(bool en) {
    game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", en);
    if (en && FirstTime(game::prefkey::kFirtsAttack)) game::SetShown(Attack_Hand, *this, "Attack_Hand", true);
}

bool PlayerDetectionCat::FirstTime(std::string_view key) {
    // Zero means the action has not happened yet; DoneFirstTime and PikBox store 1 once it has.
    return world().prefs().GetInt(key) == 0;
}

// The hint is done for good the first time its action happens.
void PlayerDetectionCat::DoneFirstTime(std::string_view key, const engine::Ref<engine::GameObject>& hint) {
    // Returning early means that later throws neither write the preference again nor touch the
    // hint.
    if (!FirstTime(key)) return;
    world().prefs().SetInt(key, 1);
    game::SetShown(hint, *this, std::string(key) + " hint", false);
}

// Picking and throwing

// An item the cat may take: still there, not broken, and tagged as a pick-up.
ItemCat* PlayerDetectionCat::PickableItem(engine::Transform* item) const {
    if (!item) return nullptr;
    // PikBox and the video reward both go through this check, so a late reward meets the same
    // conditions as a button press.
    ItemCat* component = item->gameObject().GetComponent<ItemCat>();
    if (!component || !component->isActiveAndEnabled() || !IsPickUpTag(item->gameObject())) return nullptr;
    return component;
}

void PlayerDetectionCat::PikBox() {
    ItemCat* item = PickableItem(ItemPiked.Get());
    if (!item) {
        engine::Log::Warning("PlayerDetectionCat.PikBox: no item is aimed at; nothing picked");
        return;
    }
    // Checked before any flag changes, so a missing hold point leaves the cat looking around
    // instead of holding nothing.
    engine::Transform* holdPoint = game::Required(ItemPikPos, *this, "ItemPikPos", "nothing picked");
    if (!holdPoint) {
        return;
    }

    // ItemPiked now stands for the held item, the one HeldItem returns. Look must stop at this
    // point, because it would replace or clear ItemPiked with the next thing aimed at.
    isdetect = false;
    ispikItem = true;
    Trigger("grab");
    item->PikBox(*holdPoint);
    ItemPikBtnStatus(false);
    // Written out instead of using DoneFirstTime because InvokeCalling must also happen, and only
    // on the first pick.
    if (FirstTime(game::prefkey::kFirtsGrab)) {
        game::SetShown(Grab_Hand, *this, "Grab_Hand", false);
        world().prefs().SetInt(game::prefkey::kFirtsGrab, 1);
        if (GameManagerCat::instance) GameManagerCat::instance->InvokeCalling();
    }
    if (Tutorial::instance) Tutorial::instance->ItemPik();
    // Picking an item is what sets an idle granny moving; later picks find StartMove set and
    // change nothing.
    StartGrannyIfIdle();
    ItemThrowBtnStatus(true);
}

void PlayerDetectionCat::StartGrannyIfIdle() {
    Granny* granny = Granny::instance.Get();
    if (!granny || granny->StartMove) return;
    granny->MovingtheObjectRandomly();
    // Set here so that the next pick does not send her to a new random point in the middle of her
    // walk.
    granny->StartMove = true;
}

void PlayerDetectionCat::PikSpecialItem() {
    game::Ads_Manager* ads = game::Ads_Manager::instance.Get();
    if (!ads) {
        engine::Log::Info("PlayerDetectionCat.PikSpecialItem: no ad manager; nothing happens");
        return;
    }
    // The pick happens in the reward callback, not here, so the cat goes on looking around and may
    // aim elsewhere meanwhile.
    ads->ShowRewardedVideo(MakeSpecialPickReward());
}

// The video may end long after the press: by then the aim may have moved on, the item may be broken
// or gone, or the cat may hold something else. Only the item aimed at when asked is picked, and only
// while it and the cat's paws are still free.
game::RewardUserDelegate PlayerDetectionCat::MakeSpecialPickReward() {
    // Copied now because Look rewrites ItemPiked as the aim moves. If the player asks for a vase
    // and then looks at a ball, the reward still concerns the vase.
    engine::Ref<engine::Transform> aimed = ItemPiked;
    return game::RewardUserDelegate(this, [this, aimed] {
        // True only in plain looking mode: nothing held and no punch ready.
        bool handsFree = isdetect && !ispikItem && !isGetPunch;
        if (!handsFree || !PickableItem(aimed.Get())) {
            engine::Log::Info(
                "PlayerDetectionCat: special item reward arrived when the item was no longer free");
            return;
        }
        // PikBox takes its item from ItemPiked, so the remembered item is put back first.
        ItemPiked = aimed;
        PikBox();
    });
}

void PlayerDetectionCat::ThrowBox() {
    // A second press, or one after the item has already left the paws, does nothing.
    if (!ispikItem) return;
    ispikItem = false;
    game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", false);
    DoneFirstTime(game::prefkey::kFirtsAttack, Attack_Hand);
    // The target is the one Hold stored in the last LateUpdate; no new ray is cast for the throw.
    if (ItemCat* item = HeldItem()) item->ThrowBox(hitPoint);
    // Set even when HeldItem found nothing, so a cat whose item has vanished goes back to looking
    // instead of staying in no mode at all.
    isdetect = true;
    if (Tutorial::instance) Tutorial::instance->ItemThrow();
}

void PlayerDetectionCat::ThrowItemRandom() {
    if (!ispikItem) return;
    game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", false);
    DoneFirstTime(game::prefkey::kFirtsAttack, Attack_Hand);
    // Uses no aim point and does not report to the tutorial, unlike ThrowBox. It still counts as
    // the first throw for the hint.
    if (ItemCat* item = HeldItem()) item->RandomThrow();
}

ItemCat* PlayerDetectionCat::HeldItem() const {
    // During a hold ItemPiked is the item in the paws. Unlike PickableItem this does not check the
    // tag or whether the component is enabled; callers must handle null.
    engine::Transform* item = ItemPiked.Get();
    ItemCat* component = item ? item->gameObject().GetComponent<ItemCat>() : nullptr;
    if (!component) engine::Log::Warning("PlayerDetectionCat: the held item is gone; nothing thrown");
    return component;
}

// The cat's animation

void PlayerDetectionCat::Trigger(std::string_view name) {
    if (engine::Animator* anim = game::Required(catAnim, *this, "catAnim", "animation skipped"))
        anim->SetTrigger(name);
}

void PlayerDetectionCat::CatWalk(bool en) {
    if (engine::Animator* anim = game::Required(catAnim, *this, "catAnim", "animation skipped"))
        anim->SetBool("isWalking", en);
}

// The cat's pace and whether it carries, for the poses drawn on the desktop; a controller without the
// parameter or the layer keeps its states.
void PlayerDetectionCat::CatPose(float speed) {
    // Read directly and not through Required, so a cat without an animator is passed over
    // silently.
    engine::Animator* anim = catAnim.Get();
    if (!anim) return;
    if (anim->HasParameter("Speed")) anim->SetFloat("Speed", speed);
    // A negative index means the controller has no such layer. The weight jumps between 0 and 1
    // with ispikItem, without blending.
    const int hands = anim->GetLayerIndex("Hands");
    if (hands >= 0) anim->SetLayerWeight(hands, ispikItem ? 1.0f : 0.0f);
}

void PlayerDetectionCat::CatJump(bool en) {
    // A false request is ignored: the jump flag is cleared by the timer below, not by the caller.
    if (!en) return;
    if (engine::Animator* anim = catAnim.Get()) anim->SetBool("isJumping", true);
    Invoke("ResetJump", kJumpResetDelay);
}

void PlayerDetectionCat::ResetJump() {
    if (engine::Animator* anim = catAnim.Get()) anim->SetBool("isJumping", false);
}

void PlayerDetectionCat::DieCat() {
    // Only swaps the two objects. The aim flags stay as they are, so LateUpdate keeps working in
    // the current mode.
    game::SetShown(CatFoot, *this, "CatFoot", false);
    game::SetShown(CatBody, *this, "CatBody", true);
}

// Scenario forms of the aim fields

void PlayerDetectionCat::SetRayField(const std::vector<glm::vec3>& v) {
    // Expects an origin and a direction; a list of another length is ignored. The direction may
    // have any length but zero: (0, 0, 2) is stored as (0, 0, 1). The value lasts until CastAim
    // next builds a ray from the camera.
    if (v.size() == 2) ray = {v[0], glm::normalize(v[1])};
}

engine::Ref<engine::GameObject> PlayerDetectionCat::HitField() const {
    // Gives an empty reference when the last cast hit nothing or the collider is gone.
    engine::Collider* collider = hit.collider.Get();
    return collider ? engine::Ref<engine::GameObject>(&collider->gameObject())
                    : engine::Ref<engine::GameObject>();
}

void PlayerDetectionCat::SetHitField(const engine::Ref<engine::GameObject>& object) {
    // An object without a collider leaves hit.collider empty although the point is still set. The
    // point is the object's own position, not a place on its surface. An empty reference clears
    // the collider and keeps the old point.
    hit.collider.Reset(object ? object->GetComponent<engine::Collider>() : nullptr);
    if (object) hit.point = object->transform().position();
}

}  // namespace GrannyCat
