// The guided first run: start, instruction, look and move panels, the first pick and throw, what a
// run that leaves the tutorial remembers, and the step texts against the message panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/Tutorial.h"

namespace GrannyCat {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A cat scene reduced to what the tutorial touches. The manager is disabled unless asked for, so the
// tutorial starts as on a first run before the manager has (the step texts show only then).
struct TutorialScene {
    engine::World world;
    engine::LogCapture log;
    engine::InputSystem* input = nullptr;
    engine::GameObject* stick = nullptr;
    engine::GameObject* pad = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::GameObject* message = nullptr;
    engine::Text* messageText = nullptr;
    engine::Text* levelText = nullptr;
    GameManagerCat* manager = nullptr;
    Granny* granny = nullptr;
    Tutorial* tutorial = nullptr;

    explicit TutorialScene(bool managerRuns = false) {
        game::RegisterGameComponents();
        input = &world.GetSystem<engine::InputSystem>();
        Build(managerRuns);
    }

    // A fresh scene over the same store: the next launch.
    void Rebuild(bool managerRuns) {
        std::vector<engine::GameObject*> roots;
        world.ForEachObject([&](engine::GameObject& o) {
            if (!o.transform().parent()) roots.push_back(&o);
        });
        for (engine::GameObject* root : roots) world.DestroyImmediate(root);
        Build(managerRuns);
    }

    void Build(bool managerRuns) {
        engine::GameObject* controls = world.CreateObject("Controls");
        stick = world.CreateObject("Stick", &controls->transform());
        pad = world.CreateObject("Pad", &controls->transform());
        buttons = world.CreateObject("Buttons", &controls->transform());
        for (engine::GameObject* o : {stick, pad, buttons}) o->SetActive(false);

        message = world.CreateObject("Message");
        messageText = world.CreateObject("Text", &message->transform())->AddComponent<engine::Text>();
        message->SetActive(false);

        engine::GameObject* grannyObject = world.CreateObject("Granny");
        granny = grannyObject->AddComponent<Granny>();

        engine::GameObject* managerObject = world.CreateObject("GameManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManagerCat>();
        manager->isgamePlay = true;
        manager->granny.Reset(granny);
        levelText = world.CreateObject("Level", &managerObject->transform())->AddComponent<engine::Text>();
        manager->LevelTxt.Reset(levelText);
        manager->SetEnabled(managerRuns);
        managerObject->SetActive(true);

        engine::GameObject* root = world.CreateObject("Tutorial");
        root->SetActive(false);
        tutorial = root->AddComponent<Tutorial>();
        tutorial->granny.Reset(granny);
        tutorial->joyStick.Reset(stick);
        tutorial->touchPad.Reset(pad);
        tutorial->OthersBtns.Reset(buttons);
        tutorial->startPanel.Reset(Child(root, "StartPanel"));
        tutorial->instructionpanel.Reset(Child(root, "InstructionPanel"));
        tutorial->lookPanel.Reset(Child(root, "LookPanel"));
        tutorial->movePanel.Reset(Child(root, "MovePanel"));
        tutorial->TutorialArrow = {engine::Ref<engine::Transform>(&Child(root, "ArrowPick")->transform()),
                                   engine::Ref<engine::Transform>(&Child(root, "ArrowThrow")->transform())};
        tutorial->TutorialPanel.Reset(message);
        tutorial->TutorialTxt.Reset(messageText);
        root->SetActive(true);
        // The cut scene shows the start panel when it ends; here it is shown by hand.
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* o = world.CreateObject(name, &parent->transform());
        o->SetActive(false);
        return o;
    }
    engine::GameObject& Get(const std::string& path) { return *world.FindPath(path); }
    bool Shown(const std::string& path) { return world.FindPath(path)->activeInHierarchy(); }
    int Pref(const char* key) { return world.prefs().GetInt(key); }
    double Now() const { return world.time().time; }
    void RunUntil(double from, double seconds) {
        while (world.time().time < from + seconds - 1e-6) world.Step(kFrame);
    }
    void Run(double seconds) { RunUntil(Now(), seconds); }
};

TEST(TutorialSteps, FirstRunWalksEveryStepInOrder) {
    TutorialScene s;
    s.world.Step(kFrame);
    // Start: every panel hidden, the controls shown, the pick arrow and its text.
    for (const char* panel :
         {"Tutorial/StartPanel", "Tutorial/InstructionPanel", "Tutorial/LookPanel", "Tutorial/MovePanel"})
        EXPECT_FALSE(s.Shown(panel)) << panel;
    EXPECT_TRUE(s.Shown("Controls/Stick"));
    EXPECT_TRUE(s.Shown("Controls/Pad"));
    EXPECT_TRUE(s.Shown("Controls/Buttons"));
    EXPECT_TRUE(s.Shown("Tutorial/ArrowPick"));
    EXPECT_FALSE(s.Shown("Tutorial/ArrowThrow"));
    EXPECT_TRUE(s.Shown("Message"));
    EXPECT_EQ(s.messageText->text, "Pick Any Item!");
    EXPECT_EQ(s.Pref("FirstOpen"), 0);
    s.Run(1.0);
    EXPECT_EQ(s.Pref("FirstOpen"), 1);

    s.Get("Tutorial/StartPanel").SetActive(true);
    s.tutorial->StartPanel();
    EXPECT_FALSE(s.Shown("Tutorial/StartPanel"));
    EXPECT_TRUE(s.Shown("Tutorial/InstructionPanel"));
    EXPECT_EQ(s.Pref("StartPanel"), 1);

    s.tutorial->InstructionPanel();
    EXPECT_FALSE(s.Shown("Tutorial/InstructionPanel"));
    EXPECT_TRUE(s.Shown("Tutorial/LookPanel"));
    EXPECT_EQ(s.Pref("instPanel"), 1);

    // The look pad's use: the move panel 1.5 s later.
    s.input->Look(12, 0);
    s.world.Step(kFrame);
    double looked = s.Now();
    EXPECT_EQ(s.Pref("lookPanel"), 1);
    s.RunUntil(looked, 1.45);
    EXPECT_TRUE(s.Shown("Tutorial/LookPanel"));
    s.RunUntil(looked, 1.55);
    EXPECT_FALSE(s.Shown("Tutorial/LookPanel"));
    EXPECT_TRUE(s.Shown("Tutorial/MovePanel"));

    // The stick's use: 1.5 s later the pick step, the first quest and the granny.
    EXPECT_EQ(s.manager->TotalTargets, 0);
    s.input->Move(0, 1);
    s.world.Step(kFrame);
    double moved = s.Now();
    s.input->Move(0, 0);
    EXPECT_EQ(s.Pref("movePanel"), 1);
    EXPECT_FALSE(s.granny->StartMove);
    s.RunUntil(moved, 1.55);
    EXPECT_FALSE(s.Shown("Tutorial/MovePanel"));
    EXPECT_TRUE(s.Shown("Tutorial/ArrowPick"));
    EXPECT_EQ(s.messageText->text, "Pick Any Item!");
    EXPECT_EQ(s.levelText->text, "Level 1");
    EXPECT_EQ(s.manager->TotalTargets, 1);
    EXPECT_TRUE(s.granny->StartMove);

    s.tutorial->ItemPik();
    EXPECT_EQ(s.messageText->text, "Throw The Item On Granny!");
    EXPECT_TRUE(s.Shown("Message"));
    EXPECT_FALSE(s.Shown("Tutorial/ArrowPick"));
    EXPECT_TRUE(s.Shown("Tutorial/ArrowThrow"));
    EXPECT_EQ(s.Pref("TutorialStatus"), 1);

    s.tutorial->ItemThrow();
    EXPECT_FALSE(s.Get("Tutorial/ArrowThrow").activeSelf());
    EXPECT_FALSE(s.Shown("Message"));
    EXPECT_EQ(s.Pref("TutorialStatus"), 2);
    EXPECT_EQ(s.Pref("GameTut"), 1);
    EXPECT_FALSE(s.Get("Tutorial").activeSelf());
}

TEST(TutorialSteps, LookAndMoveCountOnlyWhileTheirPanelShows) {
    TutorialScene s;
    s.world.Step(kFrame);
    // Looking and moving around before the panels: neither step is used up.
    s.input->Look(5, 5);
    s.input->Move(1, 0);
    s.Run(2);
    s.input->Move(0, 0);
    EXPECT_EQ(s.Pref("lookPanel"), 0);
    EXPECT_EQ(s.Pref("movePanel"), 0);
    EXPECT_FALSE(s.tutorial->IsInvoking("Look"));
    EXPECT_FALSE(s.tutorial->IsInvoking("MoveJoy"));

    // The move panel with the stick hidden: the move step waits for it.
    s.Get("Tutorial/MovePanel").SetActive(true);
    s.stick->SetActive(false);
    s.tutorial->MovePanel();
    EXPECT_EQ(s.Pref("movePanel"), 0);
    s.stick->SetActive(true);
    s.tutorial->MovePanel();
    EXPECT_EQ(s.Pref("movePanel"), 1);
    EXPECT_TRUE(s.tutorial->IsInvoking("MoveJoy"));
    // Used again before its timer: still one step.
    s.tutorial->MovePanel();
    s.Run(1.6);
    EXPECT_FALSE(s.tutorial->IsInvoking("MoveJoy"));
}

TEST(TutorialSteps, AStepAlreadyDoneOnlyHidesItsPanel) {
    TutorialScene s;
    for (const char* key : {"StartPanel", "instPanel", "lookPanel", "movePanel"})
        s.world.prefs().SetInt(key, 1);
    s.world.Step(kFrame);
    s.Get("Tutorial/StartPanel").SetActive(true);
    s.tutorial->StartPanel();
    EXPECT_FALSE(s.Shown("Tutorial/StartPanel"));
    EXPECT_FALSE(s.Shown("Tutorial/InstructionPanel"));
    EXPECT_EQ(s.Pref("FirstOpen"), 1);  // the start panel writes it at once

    s.Get("Tutorial/InstructionPanel").SetActive(true);
    s.tutorial->InstructionPanel();
    EXPECT_FALSE(s.Shown("Tutorial/InstructionPanel"));
    EXPECT_FALSE(s.Shown("Tutorial/LookPanel"));
    s.tutorial->LookPanel();
    s.tutorial->MovePanel();
    EXPECT_FALSE(s.tutorial->IsInvoking("Look"));
    EXPECT_FALSE(s.tutorial->IsInvoking("MoveJoy"));
}

// Where a scene start finds the tutorial: the arrow by "TutorialStatus", the step text only before
// the manager has written "GameTut", the granny set going once the tutorial is done.
TEST(TutorialSteps, StartFollowsTheSavedStage) {
    struct Case {
        int status;
        bool managerRuns;
        bool pickArrow, throwArrow, pickText, grannyGoes;
    };
    const Case cases[] = {
        {0, false, true, false, true, false},
        {0, true, true, false, false, true},
        {1, false, false, true, false, false},
        {2, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + (c.managerRuns ? ", manager first" : ""));
        TutorialScene s(c.managerRuns);
        s.world.prefs().SetInt("TutorialStatus", c.status);
        s.world.Step(kFrame);
        EXPECT_EQ(s.Shown("Tutorial/ArrowPick"), c.pickArrow);
        EXPECT_EQ(s.Shown("Tutorial/ArrowThrow"), c.throwArrow);
        EXPECT_EQ(s.Shown("Message") && s.messageText->text == "Pick Any Item!", c.pickText);
        EXPECT_EQ(s.granny->StartMove, c.grannyGoes);
    }
}

TEST(TutorialSteps, FirstPickAndThrowOnlyAdvanceInTurn) {
    TutorialScene s;
    s.world.Step(kFrame);
    s.tutorial->ItemThrow();  // a throw before any pick changes nothing
    EXPECT_EQ(s.Pref("TutorialStatus"), 0);
    EXPECT_TRUE(s.Get("Tutorial").activeSelf());
    s.tutorial->ItemPik();
    s.tutorial->ItemPik();
    EXPECT_EQ(s.Pref("TutorialStatus"), 1);
    s.tutorial->ItemThrow();
    EXPECT_EQ(s.Pref("TutorialStatus"), 2);
    // Later picks and throws of the run leave the ended tutorial alone.
    s.tutorial->ItemPik();
    s.tutorial->ItemThrow();
    EXPECT_EQ(s.Pref("TutorialStatus"), 2);
    EXPECT_FALSE(s.Shown("Message"));
}

// Quitting (or leaving the scene) during the instruction panel: the next launch shows neither the look
// nor the move step, and the manager sets the quest up at its start.
TEST(TutorialSteps, LeavingDuringTheInstructionPanelSkipsLookAndMoveNextTime) {
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "application quit" : "tutorial disabled");
        TutorialScene s;
        s.world.Step(kFrame);
        s.Get("Tutorial/StartPanel").SetActive(true);
        s.tutorial->StartPanel();
        ASSERT_TRUE(s.Shown("Tutorial/InstructionPanel"));
        s.world.prefs().SetInt("FirstOpen", 0);  // as if left within the first second
        if (quit)
            s.world.Quit();
        else
            s.Get("Tutorial").SetActive(false);
        EXPECT_EQ(s.Pref("FirstOpen"), 1);
        EXPECT_EQ(s.Pref("lookPanel"), 1);
        EXPECT_EQ(s.Pref("movePanel"), 1);

        s.Rebuild(true);
        s.world.Step(kFrame);
        EXPECT_EQ(s.levelText->text, "Level 1");  // the quest at once
        s.Get("Tutorial/InstructionPanel").SetActive(true);
        s.tutorial->InstructionPanel();
        EXPECT_TRUE(s.Shown("Tutorial/LookPanel"));  // the instruction step itself was never done
        s.tutorial->LookPanel();
        s.Get("Tutorial/MovePanel").SetActive(true);
        s.tutorial->MovePanel();
        s.Run(2);
        EXPECT_TRUE(s.Shown("Tutorial/LookPanel"));
        EXPECT_TRUE(s.Shown("Tutorial/MovePanel"));
    }
}

// A step text (4 s) replaced 1 s later by a message: the message gets its full 3.5 s and the old
// text's timer does not cut it short.
TEST(TutorialSteps, AMessageOneSecondAfterAnotherKeepsItsFullTime) {
    TutorialScene s;
    s.world.Step(kFrame);
    double t0 = s.Now();
    s.tutorial->ShowTutorial("Pick Any Item!");
    s.RunUntil(t0, 1);
    s.tutorial->ShowMsg("Find 5 Rubbies Hidden in the Home!");
    double t1 = s.Now();
    EXPECT_EQ(s.messageText->text, "Find 5 Rubbies Hidden in the Home!");
    s.RunUntil(t0, 4.1);
    EXPECT_TRUE(s.Shown("Message"));
    s.RunUntil(t1, 3.45);
    EXPECT_TRUE(s.Shown("Message"));
    s.RunUntil(t1, 3.55);
    EXPECT_FALSE(s.Shown("Message"));

    // Step texts stay away once the tutorial is done; messages still show.
    s.world.prefs().SetInt("GameTut", 1);
    s.tutorial->ShowTutorial("Throw The Item On Granny!");
    EXPECT_FALSE(s.Shown("Message"));
    s.tutorial->ShowMsg("Ran Away From Granny and Hide To Survive");
    EXPECT_TRUE(s.Shown("Message"));
}

TEST(TutorialSteps, MissingArrowsAreReportedOnceAndTheStepsGoOn) {
    TutorialScene s;
    s.tutorial->TutorialArrow.resize(1);  // no throw arrow
    s.world.Step(kFrame);
    EXPECT_TRUE(s.Shown("Tutorial/ArrowPick"));
    s.tutorial->ItemPik();
    s.tutorial->ItemThrow();
    EXPECT_EQ(s.Pref("TutorialStatus"), 2);
    EXPECT_EQ(s.log.Count("TutorialArrow has no entry 1"), 1);

    // ShowArrow with no target hides them all.
    s.tutorial->ShowArrow(nullptr);
    EXPECT_FALSE(s.Get("Tutorial/ArrowPick").activeSelf());
}

}  // namespace
}  // namespace GrannyCat
