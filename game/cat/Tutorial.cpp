/*
 * Walks a new player through a chain of panels and arrows, and shows timed messages on a shared
 * panel. Buttons advance the first panels, Update watches the look and stick input for the next
 * two, and the first pick and throw finish the chain. Progress lives in the preference store
 * rather than in members, so each step first checks its key and repeated calls do nothing. Delayed
 * steps run through Invoke by method name. Both kinds of message go through DisableTutorial first,
 * which keeps a single hide timer pending.
 */
#include "game/cat/Tutorial.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/Required.h"

namespace GrannyCat {

void Tutorial::Awake() {
    engine::ClaimNewestInstance(instance, this);
}

void Tutorial::Start() {
    engine::PrefStore& prefs = world().prefs();
    // This covers a scene that starts with the tutorial already finished; otherwise MoveJoy sets
    // her going at the end of the move step. An inactive granny is left alone here.
    if (prefs.GetInt(game::prefkey::kGameTut) == 1)
        if (Granny* g = granny.Get(); g && g->gameObject().activeInHierarchy()) g->GrannyMoveStart();

    // The scene may have been saved with panels open, so every guide panel is closed and the
    // controls are turned on before the saved progress decides what to show.
    game::SetShown(startPanel, *this, "startPanel", false);
    game::SetShown(instructionpanel, *this, "instructionpanel", false);
    game::SetShown(lookPanel, *this, "lookPanel", false);
    game::SetShown(movePanel, *this, "movePanel", false);
    game::SetShown(touchPad, *this, "touchPad", true);
    game::SetShown(joyStick, *this, "joyStick", true);
    game::SetShown(OthersBtns, *this, "OthersBtns", true);

    // Resumes the pick and throw part: 0 means nothing has been picked yet, 1 means a pick was
    // made but no throw, and 2, written by ItemThrow, needs no arrow.
    switch (prefs.GetInt(game::prefkey::kTutorialStatus)) {
        case 0:
            ShowStepArrow(0);
            ShowTutorial(kPickText);
            break;
        case 1:
            ShowStepArrow(1);
            break;
        default:
            break;
    }
    // StartPanel and MarkLeft can write the same key sooner; SetOpenState then finds it set and
    // leaves it.
    Invoke("SetOpenState", kOpenStateDelay);
}

// The look and move steps wait for the pad and the stick while their panel shows: a use before
// that (the desktop's mouse, a thumb resting on the stick) must not skip a panel never seen.
void Tutorial::Update() {
    const bool looking = lookPanel && lookPanel->activeInHierarchy();
    const bool moving = movePanel && movePanel->activeInHierarchy();
    // Most of the scene's life has neither panel open, so the input system is looked up only when
    // one of them is.
    if (!looking && !moving) return;
    engine::InputSystem* input = world().FindSystem<engine::InputSystem>();
    if (!input) return;
    // This can fire on many frames while the panel is still up during the delay; the key check in
    // LookPanel lets only the first one start the timer.
    if (looking && input->GetLookDelta() != glm::vec2(0.0f)) LookPanel();
    if (moving && (input->GetAxis(engine::InputSystem::kHorizontal) != 0.0f ||
                   input->GetAxis(engine::InputSystem::kVertical) != 0.0f))
        MovePanel();
}

void Tutorial::OnDisable() {
    MarkLeft();
}

void Tutorial::OnApplicationQuit() {
    MarkLeft();
}

void Tutorial::MarkLeft() {
    engine::PrefStore& prefs = world().prefs();
    // The open flag is written only when still 0, while the two step keys are set to 1 regardless
    // of how far the player got.
    if (prefs.GetInt(game::prefkey::kFirstOpen) == 0) prefs.SetInt(game::prefkey::kFirstOpen, 1);
    prefs.SetInt(game::prefkey::kLookPanel, 1);
    prefs.SetInt(game::prefkey::kMovePanel, 1);
}

void Tutorial::ShowMsg(std::string_view msg) {
    DisableTutorial();
    ShowPanelText(msg, kMessageSeconds);
}

// The old message is cleared before the check, so once GameTut is 1 a call still hides whatever is
// showing and puts nothing in its place.
void Tutorial::ShowTutorial(std::string_view msg) {
    DisableTutorial();
    if (world().prefs().GetInt(game::prefkey::kGameTut) != 1) ShowPanelText(msg, kStepTextSeconds);
}

void Tutorial::ShowPanelText(std::string_view msg, float seconds) {
    if (engine::Text* text = game::Required(TutorialTxt, *this, "TutorialTxt", "message text skipped"))
        text->text.assign(msg);  // reuses the text's buffer
    if (engine::GameObject* panel =
            game::Required(TutorialPanel, *this, "TutorialPanel", "message not shown"))
        panel->SetActive(true);
    // Callers must run DisableTutorial first, or an older timer would cut this message short. With
    // that, messages at 0 s and 2 s leave the panel up until 5.5 s, not 3.5 s.
    Invoke("DisableTutorial", seconds);
}

void Tutorial::DisableTutorial() {
    // Also reached by direct calls, where the pending timer must go so that it cannot close a
    // later message.
    CancelInvoke("DisableTutorial");
    if (engine::GameObject* panel = TutorialPanel.Get()) panel->SetActive(false);
}

void Tutorial::ShowArrow(engine::Transform* target) {
    for (const auto& arrow : TutorialArrow)
        if (arrow) arrow->gameObject().SetActive(false);
    // Comes after the loop because the target is usually one of the arrows just hidden.
    if (target) target->gameObject().SetActive(true);
}

// Adapts the scene event's object argument to ShowArrow's transform; a null object stays null and
// so hides every arrow.
void Tutorial::ShowArrowOp(engine::GameObject* target) {
    ShowArrow(target ? &target->transform() : nullptr);
}

engine::Transform* Tutorial::Arrow(size_t index, bool& found) {
    // Separates two null results: an index beyond the list gives found = false, while an entry
    // that exists but is empty gives found = true.
    found = index < TutorialArrow.size();
    if (!found) {
        engine::Log::WarnOnce("Tutorial.TutorialArrow" + std::to_string(index),
                              "Tutorial: TutorialArrow has no entry " + std::to_string(index) + " (" +
                                  std::to_string(TutorialArrow.size()) + " set); arrow step skipped");
        return nullptr;
    }
    return TutorialArrow[index].Get();
}

void Tutorial::ShowStepArrow(size_t index) {
    bool found = false;
    engine::Transform* arrow = Arrow(index, found);
    // An empty entry still reaches ShowArrow and clears the other arrows, whereas an index outside
    // the list leaves the arrows as they are.
    if (found) ShowArrow(arrow);
}

void Tutorial::StartPanel() {
    game::SetShown(startPanel, *this, "startPanel", false);
    // Written at once instead of waiting for the timer from Start.
    SetOpenState();
    if (FirstTime(game::prefkey::kStartPanel))
        game::SetShown(instructionpanel, *this, "instructionpanel", true);
}

void Tutorial::InstructionPanel() {
    game::SetShown(instructionpanel, *this, "instructionpanel", false);
    // The panel closes on every press, but the look step is opened only the first time.
    if (!FirstTime(game::prefkey::kInstPanel)) return;
    game::SetShown(lookPanel, *this, "lookPanel", true);
    game::SetShown(touchPad, *this, "touchPad", true);
}

void Tutorial::LookPanel() {
    // The key is written now and the panel changes 1.5 s later, so the player has a moment to try
    // the control.
    if (FirstTime(game::prefkey::kLookPanel)) Invoke("Look", kStepDelay);
}

void Tutorial::Look() {
    game::SetShown(lookPanel, *this, "lookPanel", false);
    game::SetShown(movePanel, *this, "movePanel", true);
    game::SetShown(joyStick, *this, "joyStick", true);
}

void Tutorial::MovePanel() {
    if (world().prefs().GetInt(game::prefkey::kMovePanel) != 0) return;
    // This test must come before the key is written: input while the stick is hidden would
    // otherwise use up the step. That is why FirstTime, which checks and writes in one go, does
    // not fit here.
    if (!joyStick || !joyStick->activeSelf()) return;
    world().prefs().SetInt(game::prefkey::kMovePanel, 1);
    Invoke("MoveJoy", kStepDelay);
}

void Tutorial::MoveJoy() {
    game::SetShown(movePanel, *this, "movePanel", false);
    ShowStepArrow(0);
    game::SetShown(OthersBtns, *this, "OthersBtns", true);
    ShowTutorial(kPickText);
    // The quest of a first run is set up here rather than at the manager's start.
    if (GameManagerCat* manager = GameManagerCat::instance.Get())
        manager->SetQuest(world().prefs().GetInt(game::prefkey::kQuest));
    else
        engine::Log::WarnOnce("Tutorial.NoManager",
                              "Tutorial: no GameManagerCat in the scene; quest not set up");
    // Last act of the guided opening: the granny starts moving only after the controls, arrow and
    // quest are in place.
    if (Granny* g = SceneGranny()) g->GrannyMoveStart();
}

void Tutorial::ItemPik() {
    engine::PrefStore& prefs = world().prefs();
    // Only the first pick counts; with the status at 1 or 2, later picks change nothing.
    if (prefs.GetInt(game::prefkey::kTutorialStatus) != 0) return;
    ShowTutorial(kThrowText);
    ShowStepArrow(1);
    prefs.SetInt(game::prefkey::kTutorialStatus, 1);
}

void Tutorial::ItemThrow() {
    engine::PrefStore& prefs = world().prefs();
    // A throw counts only after a recorded pick, so the status moves 0, 1, 2 and cannot skip a
    // value.
    if (prefs.GetInt(game::prefkey::kTutorialStatus) != 1) return;
    bool found = false;
    // The found flag is not needed here, since a null arrow means nothing to hide in either case.
    if (engine::Transform* arrow = Arrow(1, found)) arrow->gameObject().SetActive(false);
    prefs.SetInt(game::prefkey::kTutorialStatus, 2);
    // The message panel is meant to sit outside this object, so hiding the object in EndTutorial
    // would not close it.
    DisableTutorial();
    EndTutorial();
}

void Tutorial::SetOpenState() {
    if (world().prefs().GetInt(game::prefkey::kFirstOpen) == 0)
        world().prefs().SetInt(game::prefkey::kFirstOpen, 1);
}

void Tutorial::EndTutorial() {
    if (world().prefs().GetInt(game::prefkey::kGameTut) == 0)
        world().prefs().SetInt(game::prefkey::kGameTut, 1);
    // Hiding comes last, after the finished state is stored; disabling the object also leads to
    // OnDisable and MarkLeft.
    gameObject().SetActive(false);
}

// Checks and marks in one call, so asking twice gives true and then false. Call it only when the
// step is really going to run.
bool Tutorial::FirstTime(std::string_view key) {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.GetInt(key) != 0) return false;
    prefs.SetInt(key, 1);
    return true;
}

// Prefers the granny assigned in the scene, then the one registered as the instance; if neither
// exists it logs once and returns null, which the caller must check.
Granny* Tutorial::SceneGranny() {
    if (Granny* g = granny.Get()) return g;
    if (Granny* g = Granny::instance.Get()) return g;
    engine::Log::WarnOnce("Tutorial.NoGranny", "Tutorial: no granny in the scene; she is not set going");
    return nullptr;
}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
    t.Field("granny", &Tutorial::granny)
        .Field("TutorialArrow", &Tutorial::TutorialArrow)
        .Field("joyStick", &Tutorial::joyStick)
        .Field("touchPad", &Tutorial::touchPad)
        .Field("OthersBtns", &Tutorial::OthersBtns)
        .Field("startPanel", &Tutorial::startPanel)
        .Field("instructionpanel", &Tutorial::instructionpanel)
        .Field("lookPanel", &Tutorial::lookPanel)
        .Field("movePanel", &Tutorial::movePanel)
        .Field("TutorialPanel", &Tutorial::TutorialPanel)
        .Field("TutorialTxt", &Tutorial::TutorialTxt);
    // SetOpenState, DisableTutorial, Look and MoveJoy are also started by name through Invoke, so
    // these strings must stay equal to the ones used there.
    t.Op("ShowMsg", &Tutorial::ShowMsg)
        .Op("ShowTutorial", &Tutorial::ShowTutorial)
        .Op("DisableTutorial", &Tutorial::DisableTutorial)
        .Op("ShowArrow", &Tutorial::ShowArrowOp)
        .Op("StartPanel", &Tutorial::StartPanel)
        .Op("InstructionPanel", &Tutorial::InstructionPanel)
        .Op("LookPanel", &Tutorial::LookPanel)
        .Op("MovePanel", &Tutorial::MovePanel)
        .Op("ItemPik", &Tutorial::ItemPik)
        .Op("ItemThrow", &Tutorial::ItemThrow)
        .Op("SetOpenState", &Tutorial::SetOpenState)
        .Op("Look", &Tutorial::Look)
        .Op("MoveJoy", &Tutorial::MoveJoy)
        .Op("EndTutorial", &Tutorial::EndTutorial);
}

}  // namespace GrannyCat
