/*
 * Four trigger components share one cycle: entering shows a panel, its button asks for a video,
 * and the reward method starts the activity, turns the volume off and schedules the next step with
 * Invoke. For the drum, stage and treadmill that step ends the activity and schedules activeagain,
 * which turns the volume on again; the gift box goes straight to backagain. Steps are scheduled by
 * strings that match the Op names in Reflect, so the two are to be changed together. The only
 * state between steps is the pending call and what has been switched on or off.
 */
#include "game/chef_extras/ActivitySpots.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/chef_extras/ActivitySpot.h"
#include "game/shell/Required.h"

namespace ChefMouse {

// Drum

void DrumTrigger::Reflect(engine::TypeBuilder<DrumTrigger>& t) {
    using D = DrumTrigger;
    t.Field("drumsound", &D::drumsound)
        .Field("prettylady", &D::prettylady)
        .Field("panel", &D::panel)
        .Field("arrow", &D::arrow);
    t.Op("yes", &D::yes)
        .Op("rewardconcert", &D::rewardconcert)
        .Op("endconcert", &D::endconcert)
        .Op("activeagain", &D::activeagain);
}

void DrumTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    ShowPanel(panel, *this, "panel", true);
    engine::Log::Info("nameoftriggerobject" + other.gameObject().name());
}

void DrumTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(panel, *this, "panel", false);
}

// The result of AskForVideo is not looked at: the panel closes either way, and the player has to
// leave and enter again to get the offer back.
void DrumTrigger::yes() {
    AskForVideo(*this, [this] { rewardconcert(); });
    ShowPanel(panel, *this, "panel", false);
}

// A missing sound or dancer skips just its own line; the volume and the timer are still handled,
// so the spot does come back.
void DrumTrigger::rewardconcert() {
    if (engine::AudioSource* sound = game::Required(drumsound, *this, "drumsound")) sound->Play();
    if (engine::Animator* lady = game::Required(prettylady, *this, "prettylady")) lady->SetEnabled(true);
    game::SetShown(arrow, *this, "arrow", false);
    SetVolume(*this, false);
    // Counted from here, the concert ends at 20 s and activeagain runs at 26 s, so the volume
    // stays off for 26 s in all.
    Invoke("endconcert", kConcertTime);
}

void DrumTrigger::endconcert() {
    // Plain Get is enough here, as rewardconcert has already put both references through Required.
    if (engine::AudioSource* sound = drumsound.Get()) sound->Stop();
    if (engine::Animator* lady = prettylady.Get()) lady->SetEnabled(false);
    Invoke("activeagain", kRestTime);
}

void DrumTrigger::activeagain() {
    game::SetShown(arrow, *this, "arrow", true);
    SetVolume(*this, true);
    // Without a name this drops whatever is still pending on the component: had rewardconcert run
    // at 0 s and again at 10 s, the second endconcert, due at 30 s, is cancelled here at 26 s.
    CancelInvoke();
}

// Stage

void StageTrigger::Reflect(engine::TypeBuilder<StageTrigger>& t) {
    using S = StageTrigger;
    t.Field("ConcertPanel", &S::ConcertPanel);
    t.Op("yes", &S::yes)
        .Op("rewardconcert", &S::rewardconcert)
        .Op("endconcert", &S::endconcert)
        .Op("activeagain", &S::activeagain);
}

void StageTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(ConcertPanel, *this, "ConcertPanel", true);
}

void StageTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(ConcertPanel, *this, "ConcertPanel", false);
}

void StageTrigger::yes() {
    AskForVideo(*this, [this] { rewardconcert(); });
    ShowPanel(ConcertPanel, *this, "ConcertPanel", false);
}

void StageTrigger::rewardconcert() {
    // Children are picked by position: child 0 is the look at rest and child 1 the look during the
    // show, so their order under the stage object matters.
    ShowChild(*this, 0, false);
    ShowChild(*this, 1, true);
    SetVolume(*this, false);
    Invoke("endconcert", kConcertTime);
}

void StageTrigger::endconcert() {
    ShowChild(*this, 1, false);
    ShowChild(*this, 0, true);
    // The resting look is back at 60 s, but the volume follows only at 66 s.
    Invoke("activeagain", kRestTime);
}

void StageTrigger::activeagain() {
    SetVolume(*this, true);
    CancelInvoke();
}

// Treadmill

void TreadmilTrigger::Reflect(engine::TypeBuilder<TreadmilTrigger>& t) {
    using T = TreadmilTrigger;
    t.Field("cardiocat", &T::cardiocat)
        .Field("cardiocatcam", &T::cardiocatcam)
        .Field("arrow", &T::arrow)
        .Field("playerobjects", &T::playerobjects)
        .Field("cardiopanel", &T::cardiopanel)
        .Field("canvas", &T::canvas);
    t.Op("yes", &T::yes)
        .Op("rewardcardio", &T::rewardcardio)
        .Op("endcardio", &T::endcardio)
        .Op("activeagain", &T::activeagain);
}

void TreadmilTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(cardiopanel, *this, "cardiopanel", true);
}

void TreadmilTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(cardiopanel, *this, "cardiopanel", false);
}

void TreadmilTrigger::yes() {
    AskForVideo(*this, [this] { rewardcardio(); });
    ShowPanel(cardiopanel, *this, "cardiopanel", false);
}

// endcardio undoes the player, cat, camera and canvas switches; the arrow and the volume wait for
// activeagain.
void TreadmilTrigger::rewardcardio() {
    SetAllActive(playerobjects, false);
    game::SetShown(arrow, *this, "arrow", false);
    game::SetShown(cardiocat, *this, "cardiocat", true);
    game::SetShown(cardiocatcam, *this, "cardiocatcam", true);
    game::SetShown(canvas, *this, "canvas", true);
    SetVolume(*this, false);
    Invoke("endcardio", kCardioTime);
}

void TreadmilTrigger::endcardio() {
    // The player objects return while the volume is still off, so a player standing in it does not
    // bring the panel up at once.
    SetAllActive(playerobjects, true);
    game::SetShown(cardiocat, *this, "cardiocat", false);
    game::SetShown(cardiocatcam, *this, "cardiocatcam", false);
    game::SetShown(canvas, *this, "canvas", false);
    Invoke("activeagain", kRestTime);
}

void TreadmilTrigger::activeagain() {
    game::SetShown(arrow, *this, "arrow", true);
    SetVolume(*this, true);
    CancelInvoke();
}

// Gift box

void GiftBoxTrigger::Reflect(engine::TypeBuilder<GiftBoxTrigger>& t) {
    using G = GiftBoxTrigger;
    t.Field("giftpanel", &G::giftpanel).Field("Food", &G::Food);
    t.Op("showrewardedgift", &G::showrewardedgift).Op("getgift", &G::getgift).Op("backagain", &G::backagain);
}

void GiftBoxTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(giftpanel, *this, "giftpanel", true);
}

void GiftBoxTrigger::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) ShowPanel(giftpanel, *this, "giftpanel", false);
}

void GiftBoxTrigger::showrewardedgift() {
    AskForVideo(*this, [this] { getgift(); });
}

void GiftBoxTrigger::getgift() {
    if (Food.empty()) {
        // Nothing to draw from: the box stays as it is, ready for a scene that fills the list.
        engine::Log::Warning("GiftBoxTrigger: the Food list of \"" + gameObject().Path() +
                             "\" is empty; the box stays closed");
        return;
    }
    // The upper bound is exclusive, so three foods give 0, 1 or 2 and the subscript below stays in
    // range.
    const int index = world().random().Range(0, int(Food.size()));
    // If the drawn entry is unset no food appears, yet the box still hides its children and starts
    // its timer.
    if (engine::GameObject* food = game::Required(Food[size_t(index)], *this, "Food")) {
        food->SetActive(true);
        // The scene object itself is moved, not a copy, so drawing the same food again brings it
        // back to the box.
        food->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    }
    ShowChild(*this, 0, false);
    ShowChild(*this, 1, false);
    SetVolume(*this, false);
    Invoke("backagain", kClosedTime);
}

// There is no separate rest step: children and volume return together.
void GiftBoxTrigger::backagain() {
    ShowChild(*this, 0, true);
    ShowChild(*this, 1, true);
    SetVolume(*this, true);
    CancelInvoke("backagain");
}

}  // namespace ChefMouse
