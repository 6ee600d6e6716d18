/*
 * Runs a timed game in which a box opens, lets mice out and calls them back. MouseMachine owns the
 * clock, panels and door, and drives its mice through ForEachMouse: MouseMove sends them out and
 * StopGame calls them home. Each Mouse then runs on its own, alternating between walking to a
 * random point and a short rest until ResetMouse ends the loop. Tweens move a mouse in and out of
 * the box and the navigation agent moves it outside, so the agent is switched off before the way
 * home is tweened.
 */
#include "game/cat/MouseMachine.h"

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/cat/CatExtras.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/shell/Required.h"
#include "game/shell/Wander.h"

namespace GrannyCat {

namespace {
constexpr std::string_view kMachine = "MouseMachine";
constexpr std::string_view kMouse = "Mouse";
}  // namespace

void MouseMachine::Reflect(engine::TypeBuilder<MouseMachine>& t) {
    t.Field("anim", &MouseMachine::anim)
        .Field("isPlaying", &MouseMachine::isPlaying)
        .Field("Mouse", &MouseMachine::Mouse)
        .Field("PlayBtn", &MouseMachine::PlayBtn)
        .Field("TutorialPanel", &MouseMachine::TutorialPanel)
        .Field("InGame", &MouseMachine::InGame)
        .Field("Particles", &MouseMachine::Particles)
        .Field("TimerTxt", &MouseMachine::TimerTxt)
        .Field("Playtime", &MouseMachine::Playtime);
    // "MouseMove" and "DoorClose" are also the strings given to Invoke and CancelInvoke, so keep
    // them in step with these names.
    t.Op("PlayBtnStatus", &MouseMachine::PlayBtnStatus)
        .Op("PlayGame", &MouseMachine::PlayGame)
        .Op("StartGame", &MouseMachine::StartGame)
        .Op("StopGame", &MouseMachine::StopGame)
        .Op("MouseMove", &MouseMachine::MouseMove)
        .Op("DoorClose", &MouseMachine::DoorClose);
}

void MouseMachine::PlayBtnStatus(bool en) {
    // The aim asks for the button again and again while it rests on the machine, so a running game
    // has to override the request here.
    game::SetShown(PlayBtn, *this, "PlayBtn", en && !isPlaying);
}

// The clock starts here, not at the start button: time on the instructions counts.
void MouseMachine::PlayGame() {
    // Played again while the door is still closing: the door stays open for the new game.
    CancelInvoke("DoorClose");
    game::SetShown(PlayBtn, *this, "PlayBtn", false);
    game::SetShown(Particles, *this, "Particles", false);
    isPlaying = true;
    game::SetShown(TutorialPanel, *this, "TutorialPanel", true);
}

void MouseMachine::StartGame() {
    game::SetShown(TutorialPanel, *this, "TutorialPanel", false);
    game::SetShown(InGame, *this, "InGame", true);
    SetDoorOpen(true);
    // The delay gives the door 0.2 s to open before the mice run through it.
    Invoke("MouseMove", kMouseMoveDelay);
}

void MouseMachine::MouseMove() {
    ForEachMouse([](::GrannyCat::Mouse& mouse) { mouse.MouseMoveStart(); });
}

void MouseMachine::Update() {
    if (!isPlaying) return;
    Playtime -= world().time().deltaTime;
    game::SetText(TimerTxt, *this, "TimerTxt", engine::Format::Countdown(Playtime));
    if (Playtime <= 0) {
        // Cleared before StopGame, which refills the clock; otherwise Update would go on counting
        // the new 45 s down until the door closes. It also lets the play button return during
        // those 0.7 s, the case PlayGame's cancel is for.
        isPlaying = false;
        StopGame();
    }
}

void MouseMachine::StopGame() {
    // PlayGame does not set the clock but counts on from what Playtime holds, so the refill
    // belongs here.
    Playtime = kGameSeconds;
    game::SetText(TimerTxt, *this, "TimerTxt", engine::Format::Countdown(Playtime));
    game::SetShown(InGame, *this, "InGame", false);
    // Instructions left open would start a game with no clock running.
    game::SetShown(TutorialPanel, *this, "TutorialPanel", false);
    // A game stopped within 0.2 s of its start still has this call pending, and it would send the
    // mice out after they were called back.
    CancelInvoke("MouseMove");
    ForEachMouse([](::GrannyCat::Mouse& mouse) { mouse.ResetMouse(); });
    // The way home takes 0.5 s, so the door closes about 0.2 s after the mice are in.
    Invoke("DoorClose", kDoorCloseDelay);
}

void MouseMachine::DoorClose() {
    SetDoorOpen(false);
    isPlaying = false;
    game::SetShown(Particles, *this, "Particles", true);
}

// Inside this class the member Mouse hides the component type of the same name, hence the full
// ::GrannyCat::Mouse. Unset entries are skipped silently, while an object without the component is
// warned about under a key holding its path, so one such object does not silence the warning for
// another.
template <class Fn>
void MouseMachine::ForEachMouse(Fn fn) {
    if (Mouse.empty()) extras::WarnOnce(kMachine, "Mouse", "the Mouse list is empty; no mice run out");
    for (const engine::Ref<engine::Transform>& entry : Mouse) {
        if (!entry) continue;
        if (auto* mouse = entry->gameObject().GetComponent<::GrannyCat::Mouse>())
            fn(*mouse);
        else
            extras::WarnOnce(
                kMachine, "NoMouse." + entry->gameObject().Path(),
                "\"" + entry->gameObject().Path() + "\" has no Mouse component; it stays in the box");
    }
}

void MouseMachine::SetDoorOpen(bool open) {
    if (engine::Animator* door = game::Required(anim, *this, "anim", "the door does not move"))
        door->SetBool("isOpen", open);
}

void Mouse::Reflect(engine::TypeBuilder<Mouse>& t) {
    t.Field("player", &Mouse::player)
        .Field("gameManager", &Mouse::gameManager)
        .Field("startPos", &Mouse::startPos)
        .Field("agent", &Mouse::agent)
        .Field("runawayDestination", &Mouse::runawayDestination)
        .Field("runawayDistance", &Mouse::runawayDistance)
        .Field("lookingSpeed", &Mouse::lookingSpeed)
        .Field("time", &Mouse::time)
        .Field("isMove", &Mouse::isMove);
    t.Op("MouseMoveStart", &Mouse::MouseMoveStart)
        .Op("MovingtheObjectRandomly", &Mouse::MovingtheObjectRandomly)
        .Op("ResetMouse", &Mouse::ResetMouse);
}

void Mouse::Start() {
    if (!player) player = PlayerDetectionCat::instance;
    if (!gameManager) gameManager.Reset(extras::Manager(world(), kMouse));
    // Replaces whatever the scene set, so a mouse always drives the agent on its own object.
    agent.Reset(gameObject().GetComponent<engine::NavMeshAgent>());
    if (!agent)
        extras::WarnOnce(kMouse, "agent",
                         "\"" + gameObject().Path() + "\" has no NavMeshAgent; it cannot run");
    // This is the place ResetMouse returns to, so the mouse must stand in its box when it starts.
    // It is a local position, while runawayDestination is in world space.
    startPos = transform().localPosition();
    // No wander point yet: where it stands, so a point the mesh cannot supply sends it nowhere.
    runawayDestination = transform().position();
}

void Mouse::MouseMoveStart() {
    // A mouse already wandering must not be pulled back to the box's exit.
    if (isMove) return;
    // Drops a return still running from ResetMouse, which would work against the run out.
    engine::Tweens::KillAll(world(), transform());
    engine::Tweens::LocalMoveZ(world(), transform(), kOutZ, kOutSeconds).SetLink(*this).OnComplete([this] {
        MovingtheObjectRandomly();
        isMove = true;
    });
}

void Mouse::MovingtheObjectRandomly() {
    time = 0;
    glm::vec3 point;
    if (game::SampleWanderPoint(world(), transform().position(), runawayDistance, point))
        runawayDestination = point;
    else
        extras::WarnOnce(kMouse, "NoWanderPoint",
                         "no walkable point within " + engine::Format::Shortest(runawayDistance) +
                             " m of its wander pick; it keeps its previous destination");
    // The agent has to be enabled again because Halt switched it off. The test before
    // SetDestination also covers an inactive object, on which enabling the component is not
    // enough.
    if (engine::NavMeshAgent* a = agent.Get()) {
        a->isStopped = false;
        a->SetEnabled(true);
        if (a->isActiveAndEnabled()) a->SetDestination(runawayDestination);
    }
    isMove = true;
    if (GameManagerCat* manager = gameManager.Get()) manager->FootStepsSound();
    // Runs once per new point, not per frame: with lookingSpeed 5 and a 0.02 s frame the step is
    // 0.1.
    game::TurnTowards(transform(), runawayDestination, lookingSpeed * world().time().deltaTime);
}

void Mouse::Update() {
    if (!isMove) return;
    time += world().time().deltaTime;
    // The time limit frees a mouse that cannot reach its point. Halt clears isMove, so the next
    // frames return early and a single new wander is scheduled.
    if (glm::distance(transform().position(), runawayDestination) < extras::kWanderArriveDistance ||
        time >= extras::kWanderTimeout) {
        Halt();
        Invoke("MovingtheObjectRandomly", kRestSeconds);
    }
}

void Mouse::ResetMouse() {
    // Comes first so that the agent is off before the tweens below take over the position.
    Halt();
    // Called back: a pending wander or a run out of the box must not send it off again.
    CancelInvoke("MovingtheObjectRandomly");
    engine::Tweens::KillAll(world(), transform());
    engine::Tweens::LocalMove(world(), transform(), startPos, kOutSeconds);
    // Only the position was recorded at the start; the rotation goes to zero, so mice should sit
    // unrotated in the box.
    engine::Tweens::LocalRotate(world(), transform(), glm::vec3(0.0f), kOutSeconds);
}

void Mouse::Halt() {
    isMove = false;
    if (engine::NavMeshAgent* a = agent.Get()) {
        a->isStopped = true;
        a->SetEnabled(false);
    }
}

}  // namespace GrannyCat
