// PlayerDetectionCat, second half: pick-ups and pads, skills (gun and punch), the push, and the calls
// into the mini-game and skill props.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/GunPickUp.h"
#include "game/cat/GunShot.h"
#include "game/cat/ItemCat.h"
#include "game/cat/MouseMachine.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/Punching.h"
#include "game/shell/OutlineSwitch.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace GrannyCat {

namespace {

// Coins paid by PickUpGem for one gem; kChestCoins below is what OpenChest pays for one box.
constexpr int kGemCoins = 1;
constexpr int kChestCoins = 10;

}  // namespace

// Pick-ups and pads

void PlayerDetectionCat::OnTriggerEnter(engine::Collider& other) {
    // The tags are tested in turn and one volume reaches at most one handler. A volume with any
    // other tag is ignored, which is how an opened quest box stops reacting.
    engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("Gem"))
        PickUpGem(volume);
    else if (volume.CompareTag("Key"))
        PickUpKey(volume);
    else if (volume.CompareTag("ChestBox"))
        OpenChest(volume);
    else if (volume.CompareTag("Punch"))
        GunPadEnterPunchPlayer(volume);
    else if (volume.CompareTag("GunShoks"))
        GunPadEnterPlayer(volume);
}

// Both kinds of pad share one leave call, although entering them takes two different calls. Gems,
// keys and boxes need nothing when the cat leaves.
void PlayerDetectionCat::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("GunShoks") || volume.CompareTag("Punch")) GunPadLeave(volume);
}

// Uses the linked manager, or the scene-wide instance when the link is empty. Callers must test
// the result before changing anything: the gem, key and box handlers ask first, so without a
// manager the pick-up stays in the scene.
GameManagerCat* PlayerDetectionCat::Manager(std::string_view what) {
    GameManagerCat* manager = gameManager ? gameManager.Get() : GameManagerCat::instance.Get();
    if (!manager)
        engine::Log::WarnOnce("PlayerDetectionCat.gameManager",
                              std::string("PlayerDetectionCat: no GameManagerCat in the scene; ") +
                                  std::string(what) + " left where it is");
    return manager;
}

// A pick-up counts for either of two quests. Gems pass 2 and 7, keys and boxes pass 4 and 8, so
// with quest 4 stored a key adds one target while a gem returns early.
void PlayerDetectionCat::CountQuestTarget(int questA, int questB) {
    int quest = world().prefs().GetInt(game::prefkey::kQuest);
    if (quest != questA && quest != questB) return;
    if (GameManagerCat* manager = Manager("quest target")) manager->AddTargetAchived();
}

// The gem is switched off, not destroyed. During quest 7 one gem gives one coin and also one quest
// target; during quest 4 it gives the coin alone.
void PlayerDetectionCat::PickUpGem(engine::GameObject& gem) {
    GameManagerCat* manager = Manager("gem");
    if (!manager) return;
    gem.SetActive(false);
    manager->AddCoins(kGemCoins);
    CountQuestTarget(2, 7);
}

// Follows the same order as PickUpGem, but the count goes through AddKeys and the quests are 4 and
// 8.
void PlayerDetectionCat::PickUpKey(engine::GameObject& key) {
    GameManagerCat* manager = Manager("key");
    if (!manager) return;
    key.SetActive(false);
    manager->AddKeys(1);
    CountQuestTarget(4, 8);
}

// A quest box opens once, and only with a key; without one it stays closed for a later visit.
void PlayerDetectionCat::OpenChest(engine::GameObject& box) {
    // The checks come before any change, so leaving early keeps the box tagged and closed. With 3
    // stored keys the method stores 2, opens the box and pays the coins; with 0 it returns at the
    // key test.
    GameManagerCat* manager = Manager("quest box");
    if (!manager) return;
    engine::PrefStore& prefs = world().prefs();
    int keys = prefs.GetInt(game::prefkey::kCatKeys);
    if (keys < 1) return;
    prefs.SetInt(game::prefkey::kCatKeys, keys - 1);
    // Called after the reduced count is stored, so a refresh that reads the store finds the new
    // number.
    manager->UpdateKeys();
    // Removing the tag makes the box open only once: on the next touch OnTriggerEnter no longer
    // matches "ChestBox", so no second key is spent.
    box.SetTag("Untagged");
    // Stays null both when the box has no child and when the first child has no Animator. Either
    // way only the animation is lost, and the coins and quest count still follow.
    engine::Animator* lid = nullptr;
    if (box.transform().childCount() > 0)
        lid = box.transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
    if (lid)
        lid->SetTrigger("openChest");
    else
        engine::Log::WarnOnce("PlayerDetectionCat.chest." + box.Path(),
                              "PlayerDetectionCat: quest box \"" + box.Path() +
                                  "\" has no animated first child; it opens without its animation");
    manager->AddCoins(kChestCoins);
    CountQuestTarget(4, 8);
}

// Finds the manager as Manager() does, but stays silent when there is none, as there are then no
// pickups to hide.
void PlayerDetectionCat::HideVideoPickups() {
    GameManagerCat* manager = gameManager ? gameManager.Get() : GameManagerCat::instance.Get();
    if (manager) game::SetShown(manager->EnvVideoPickups, *manager, "EnvVideoPickups", false);
}

// Skills

void PlayerDetectionCat::GrantReward(int skill) {
    // Skills 0 to 2 arm a ball and skill 3 starts punch mode; any other number is only stored.
    // Skill 1, for example, shows the gun and its button, calls ThrowItemRandom, and makes the
    // greenBall prefab at spawnPoint for FireGun to throw.
    HideVideoPickups();
    bool ball = skill >= 0 && skill <= 2;
    if (ball) {
        game::SetShown(Fire_gun, *this, "Fire_gun", true);
        game::SetShown(GunBtn, *this, "GunBtn", true);
        // The hint hand goes with the key that FireGun later passes to DoneFirstTime, so both
        // places must use the same key.
        if (FirstTime(game::prefkey::kFirtsGun)) game::SetShown(gun_Hand, *this, "gun_Hand", true);
        ThrowItemRandom();
    }
    curr_skill = skill;
    if (ball) {
        const std::string& prefab = skill == 0 ? yellowBall : skill == 1 ? greenBall : blueBall;
        engine::Transform* spawn = game::Required(spawnPoint, *this, "spawnPoint", "no skill ball");
        if (!spawn) {
            return;
        }
        // A new ball replaces the reference; an older armed ball stays where it is.
        fireball.Reset(world().Instantiate(prefab, spawn));
    } else if (skill == 3) {
        GetPunch();
    }
}

// Ends the armed state that GrantReward began. The cat returns to looking mode even when no ball
// exists, and the gun stays visible for 1.5 s before the named timer hides it.
void PlayerDetectionCat::FireGun() {
    DoneFirstTime(game::prefkey::kFirtsGun, gun_Hand);
    game::SetShown(GunBtn, *this, "GunBtn", false);
    if (engine::GameObject* ball = fireball.Get()) GunShotThrowBox(*ball, hitPoint, curr_skill);
    isdetect = true;
    ispikItem = false;
    Invoke("HideGun", kHideGunDelay);
}

void PlayerDetectionCat::HideGun() {
    game::SetShown(Fire_gun, *this, "Fire_gun", false);
}

// Switches from looking or holding to punch mode. It can be called directly as well as through
// GrantReward(3), so it hides the video pickups itself; on the second path that simply happens
// twice.
void PlayerDetectionCat::GetPunch() {
    isdetect = false;
    // A held item has to go before the glove appears: its throw button is hidden, its hint is
    // marked done and the item is thrown at random.
    if (ispikItem) {
        game::SetShown(ItemThrowBtn, *this, "ItemThrowBtn", false);
        DoneFirstTime(game::prefkey::kFirtsAttack, Attack_Hand);
        if (ItemCat* item = HeldItem()) item->RandomThrow();
    }
    isGetPunch = true;
    game::SetShown(punch, *this, "punch", true);
    game::SetShown(PunchBtn, *this, "PunchBtn", true);
    if (FirstTime(game::prefkey::kFirtsPunch)) game::SetShown(Punch_Hand, *this, "Punch_Hand", true);
    HideVideoPickups();
}

// The flag is cleared at once, so a second press does nothing until GetPunch runs again. The glove
// receives ishitGranny as the aim last left it.
void PlayerDetectionCat::AttackPunchBtn() {
    if (!isGetPunch) return;
    isGetPunch = false;
    isdetect = true;
    ispikItem = false;
    DoneFirstTime(game::prefkey::kFirtsPunch, Punch_Hand);
    game::SetShown(PunchBtn, *this, "PunchBtn", false);
    if (engine::GameObject* glove = punch.Get()) PunchingAttack(*glove, ishitGranny);
}

// The push

void PlayerDetectionCat::AttackCat() {
    // A new push restarts the window. Pushing at 0 s and again at 0.3 s closes it at 0.8 s;
    // without the cancel, the first timer would close it at 0.5 s.
    if (isPunch) CancelInvoke("ResetPunch");
    Trigger("push");
    isPunch = true;
    Invoke("ResetPunch", kPushWindow);
    // The animation and the window have already started, so items can be knocked over even when
    // the granny is absent or too far away.
    engine::Transform* granny = grandma.Get();
    if (!granny) return;
    // Measured in three dimensions, so a height difference counts too. At exactly 1.1 m she still
    // reacts.
    if (glm::distance(transform().position(), granny->position()) > kPushReach) return;
    if (Granny* g = granny->gameObject().GetComponentInParent<Granny>())
        g->AngryReaction();
    else
        engine::Log::WarnOnce("PlayerDetectionCat.grandma",
                              "PlayerDetectionCat: grandma has no Granny; no reaction");
}

void PlayerDetectionCat::ResetPunch() {
    isPunch = false;
}

// The item's outline switch (the chef scenes' SetOutline); an item without one is simply not lit.

engine::Component* PlayerDetectionCat::FindOutline(engine::GameObject& item) {
    return item.GetComponent<game::OutlineSwitch>();
}
// The highlighted outline is held as a plain Component, so it is cast back here; a component of
// another type is ignored.
void PlayerDetectionCat::OutlineEnable(engine::Component& outline) {
    if (auto* outlineSwitch = dynamic_cast<game::OutlineSwitch*>(&outline)) outlineSwitch->OutlineEnable();
}
void PlayerDetectionCat::OutlineDisable(engine::Component& outline) {
    if (auto* outlineSwitch = dynamic_cast<game::OutlineSwitch*>(&outline)) outlineSwitch->OutlineDisable();
}

// Mini-games and skill props: each finds its component on the object the cat met, or reports once.

namespace {

// The search includes parents, so the touched collider may sit below the object that carries the
// component. The object's path is part of the warning key, which gives each faulty object its own
// report. Callers get null and then do nothing.
template <class C>
C* PropOf(engine::GameObject& object, std::string_view what) {
    C* prop = object.GetComponentInParent<C>();
    if (!prop)
        engine::Log::WarnOnce("PlayerDetectionCat." + std::string(what) + "." + object.Path(),
                              "PlayerDetectionCat: " + std::string(what) + " \"" + object.Path() +
                                  "\" has no " + std::string(C::kTypeName) + "; nothing happens");
    return prop;
}

}  // namespace

void PlayerDetectionCat::MouseMachinePlayBtnStatus(engine::Transform& machine, bool en) {
    if (MouseMachine* m = PropOf<MouseMachine>(machine.gameObject(), "mouse machine")) m->PlayBtnStatus(en);
}
void PlayerDetectionCat::GunPadEnterPlayer(engine::GameObject& pad) {
    if (GunPickUp* p = PropOf<GunPickUp>(pad, "gun pad")) p->EnterPlayer();
}
void PlayerDetectionCat::GunPadEnterPunchPlayer(engine::GameObject& pad) {
    if (GunPickUp* p = PropOf<GunPickUp>(pad, "punch pad")) p->EnterPunchPlayer();
}
void PlayerDetectionCat::GunPadLeave(engine::GameObject& pad) {
    if (GunPickUp* p = PropOf<GunPickUp>(pad, "skill pad")) p->ExitPlayer();
}
void PlayerDetectionCat::GunShotThrowBox(engine::GameObject& ball, const glm::vec3& point, int skill) {
    if (GunShot* shot = PropOf<GunShot>(ball, "skill ball")) shot->ThrowBox(point, skill);
}
void PlayerDetectionCat::PunchingAttack(engine::GameObject& glove, bool onGranny) {
    if (Punching* p = PropOf<Punching>(glove, "glove")) p->Attack(onGranny);
}

}  // namespace GrannyCat
