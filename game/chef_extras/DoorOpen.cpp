/*
 * Plays a door's opening and closing animations as the player enters and leaves a trigger.
 * Entering enables the animator before playing, since an earlier exit may have left it off.
 * Leaving starts the closing clip and puts animatoroff on a timer, which gives the clip time to
 * run.
 */
#include "game/chef_extras/DoorOpen.h"

#include "engine/anim/Animator.h"
#include "game/chef_extras/ActivitySpot.h"
#include "game/shell/Required.h"

namespace ChefMouse {

void DoorOpen::Reflect(engine::TypeBuilder<DoorOpen>& t) {
    t.Field("animator", &DoorOpen::animator);
    t.Op("animatoroff", &DoorOpen::animatoroff);
}

void DoorOpen::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (engine::Animator* door = game::Required(animator, *this, "animator")) {
        door->SetEnabled(true);
        door->Play("DoorAnimation");
    }
}

void DoorOpen::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (engine::Animator* door = game::Required(animator, *this, "animator"))
        door->Play("DoorCloseAnimation");
    Invoke("animatoroff", kSwitchOffDelay);
}

void DoorOpen::animatoroff() {
    if (engine::Animator* door = animator.Get()) door->SetEnabled(false);
    CancelInvoke("animatoroff");
}

}  // namespace ChefMouse
