// A small cat scene built in code: floor, main camera behind the cat, the cat with its hold point and
// buttons, a granny, the manager with the HUD texts the cat's actions change, and a tutorial message
// panel. Items, gems, keys and boxes are added per test.
//
// Layout (metres, +Z ahead of the cat): the cat stands at the origin facing +Z; the camera looks
// along +Z from (0, 1.2, -2), so its centre ray runs at height 1.2 over the cat's head; the granny
// stands at z = 6.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/cat/CatMovement.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/ItemCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/Tutorial.h"

namespace GrannyCat::testing {

// Gives each test its own world and raw pointers to the parts it will poke and check. SetUp builds
// the scene without running a frame, so a test can still add items, write preferences or change
// fields before the first Step, when the components start. After that a test turns the camera,
// steps frames or seconds, and reads the results from component fields, HUD objects and saved
// preferences. The world owns everything the pointers refer to, so they hold from SetUp until
// TearDown destroys it. The picked-item flag is static and outlives the world, which is why both
// ends clear it.
class CatPlayerTest : public ::testing::Test {
protected:
    // Fixed step of 60 frames a second, so a run takes the same frames on any machine: Step(6)
    // moves game time on by 0.1 s.
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kAimHeight = 1.2f;  // [Units: m] height of the camera's centre ray

    void SetUp() override {
        ItemCat::ItemPicked = false;  // shared by every item, and so across tests
        world_ = std::make_unique<engine::World>();
        BuildScene();
    }

    void TearDown() override {
        // The world goes first and the flag is cleared after it, so whatever components do to the
        // flag while being destroyed cannot reach the next test.
        world_.reset();
        ItemCat::ItemPicked = false;
    }

    engine::World& world() { return *world_; }
    engine::PrefStore& prefs() { return world_->prefs(); }

    // The saved quest, set up by the manager when the scene starts (the tutorial already done).
    void StartInQuest(int quest) {
        // The preferences have to be written before Step, because the manager reads them on its
        // first frame. Call this before any other stepping; later on the manager has already
        // started with the old quest.
        prefs().SetInt("Quest", quest);
        prefs().SetInt("FirstOpen", 1);
        prefs().SetInt("movePanel", 1);
        Step();
    }

    // Step counts frames and Run counts seconds of game time, both at kFrame, so Run(0.5f) is
    // about 30 frames.
    void Step(int frames = 1) { world_->StepFrames(frames, kFrame); }
    void Run(float seconds) { world_->Advance(seconds, kFrame); }

    // An animation controller with the given trigger and bool parameters and one idle state.
    std::shared_ptr<const engine::AnimatorController> Controller(const std::string& params) {
        // The text is pasted unchanged between the brackets of the JSON array, so params must be
        // comma-separated JSON objects. An empty string gives a controller with no parameters.
        std::string json = R"({"name": "test", "parameters": [)" + params +
                           R"(], "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]}]})";
        auto controller = engine::AnimatorController::Parse(json, "test.anim.json");
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot
        // stand in a function that returns one. After a bad parse the test is marked failed but
        // goes on with whatever value holds.
        EXPECT_TRUE(controller.ok) << controller.message;
        return controller.value;
    }

    engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                            const std::string& tag = "Untagged") {
        engine::GameObject* o = world_->CreateObject(name);
        o->transform().SetPosition(position);
        o->SetTag(tag);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    // A throwable item: a 0.3 m box with its intact model as first child and, when breakable, hidden
    // pieces as second child.
    ItemCat* Item(const std::string& name, glm::vec3 position, bool breakable,
                  const std::string& tag = "Item") {
        engine::GameObject* o = Box(name, position, glm::vec3(0.3f), false, tag);
        o->AddComponent<engine::Rigidbody>();
        // Creation order fixes child order: the model has to be made before the pieces to be the
        // first child.
        world_->CreateObject("Model", &o->transform());
        auto* item = o->AddComponent<ItemCat>();
        item->t = 0.5f;
        if (breakable) {
            engine::GameObject* pieces = world_->CreateObject("Pieces", &o->transform());
            // The pieces start inactive, so seeing them active later shows that the item broke. An
            // unbreakable item gets neither the second child nor the ItemPieces reference.
            pieces->SetActive(false);
            item->ItemPieces.Reset(&pieces->transform());
        }
        return item;
    }

    // A short tone, for sounds a test listens for.
    static std::shared_ptr<engine::AudioClip> Tone(const std::string& name) {
        // 22050 samples at 22050 Hz in one channel last exactly one second. Each sample is 100 out
        // of a possible 32767, so the clip is very quiet but not silent.
        return engine::AudioClip::FromSamples(name, 22050, 1, std::vector<int16_t>(22050, 100));
    }

    // Points the camera at a point by turning it; the cat's aim follows on the next frame.
    void AimAt(glm::vec3 point) { camera_->transform().LookAt(point); }

    // Looks at the object's own active flag, not at its parents, so a child left on under a hidden
    // panel still counts as shown. An empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }
    template <class C>
    bool Shown(const engine::Ref<C>& c) const {
        return c && c->gameObject().activeSelf();
    }
    std::string Targets() const { return manager_->TargetsTxt->text; }
    // Coins and keys are read from the saved preferences, not from the HUD texts, so a test sees
    // what was stored even if a counter was not redrawn.
    int Coins() { return prefs().GetInt("CatCoins"); }
    int Keys() { return prefs().GetInt("CatKeys"); }

    GameManagerCat* manager_ = nullptr;
    Tutorial* tutorial_ = nullptr;
    PlayerDetectionCat* cat_ = nullptr;
    CatMovement* mover_ = nullptr;
    Granny* granny_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Transform* holdPoint_ = nullptr;
    engine::AudioSource* itemAudio_ = nullptr;
    engine::AudioSource* stepsAudio_ = nullptr;
    engine::AudioSource* btnAudio_ = nullptr;
    // Built together with the fixture, before SetUp runs, so it is already in place while the
    // scene is being made.
    engine::LogCapture log_;

private:
    engine::Text* NewText(const std::string& name, engine::Transform* parent) {
        return world_->CreateObject(name, parent)->AddComponent<engine::Text>();
    }
    engine::Button* NewButton(const std::string& name, engine::Transform* parent) {
        engine::GameObject* o = world_->CreateObject(name, parent);
        // Starts hidden, so a button found active in a test was turned on by the code under test.
        o->SetActive(false);
        return o->AddComponent<engine::Button>();
    }
    engine::GameObject* NewHidden(const std::string& name, engine::Transform* parent) {
        engine::GameObject* o = world_->CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    // Objects are made before whatever refers to them: the message panel before the tutorial, the
    // tutorial and granny before the manager's links to them, the granny before the cat. Fields
    // are filled in after AddComponent, which works because no frame runs until the whole scene is
    // wired.
    void BuildScene() {
        engine::World& w = *world_;
        // One metre thick and centred at y = -0.5, so its top face lies at y = 0. It reaches 20 m
        // from the origin on each side.
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});

        engine::GameObject* cameraObject = w.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, kAimHeight, -2});
        camera_ = cameraObject->AddComponent<engine::Camera>();

        engine::GameObject* canvas = w.CreateObject("Canvas");
        engine::Transform* ui = &canvas->transform();
        engine::GameObject* message = NewHidden("Message", ui);
        // The text is a child of the hidden panel, so it appears and disappears with it.
        engine::Text* messageText = NewText("Text", &message->transform());

        engine::GameObject* tutorialObject = w.CreateObject("TutorialRoot");
        tutorial_ = tutorialObject->AddComponent<Tutorial>();
        tutorial_->TutorialPanel.Reset(message);
        tutorial_->TutorialTxt.Reset(messageText);

        engine::GameObject* managerObject = w.CreateObject("GameManager");
        manager_ = managerObject->AddComponent<GameManagerCat>();
        manager_->isgamePlay = true;
        manager_->tutorialShow.Reset(tutorial_);
        manager_->CoinsCounter.Reset(NewText("Coins", ui));
        manager_->KeysCounter.Reset(NewText("Keys", ui));
        manager_->TargetsTxt.Reset(NewText("Targets", ui));
        manager_->LevelTxt.Reset(NewText("Level", ui));
        manager_->MissionStatement.Reset(NewText("Mission", ui));
        manager_->SurvivalTxt.Reset(NewText("Survival", ui));
        manager_->LevelFillBar.Reset(world_->CreateObject("Fill", ui)->AddComponent<engine::Image>());
        manager_->achivedIcon.Reset(NewHidden("Tick", ui));
        manager_->LevelUp.Reset(NewHidden("LevelUp", ui));
        manager_->QuestUnlocked.Reset(NewHidden("QuestUnlocked", ui));
        manager_->GemsParticles.Reset(NewHidden("GemsFx", ui));
        manager_->KeyParticle.Reset(NewHidden("KeyFx", ui));
        manager_->EnvVideoPickups.Reset(w.CreateObject("VideoPickups"));
        manager_->PlayerControlls.Reset(w.CreateObject("Controls", ui));
        itemAudio_ = w.CreateObject("ItemAudio")->AddComponent<engine::AudioSource>();
        // Off for all three sources, so a source found playing was started by the code under test.
        itemAudio_->playOnAwake = false;
        manager_->ItemAudioSource.Reset(itemAudio_);
        stepsAudio_ = w.CreateObject("StepsAudio")->AddComponent<engine::AudioSource>();
        stepsAudio_->playOnAwake = false;
        // The clip lasts one second; looping keeps the steps sounding for as long as the cat
        // walks.
        stepsAudio_->loop = true;
        stepsAudio_->clip = Tone("steps");
        manager_->FootStepsAudioSource.Reset(stepsAudio_);
        btnAudio_ = w.CreateObject("ButtonAudio")->AddComponent<engine::AudioSource>();
        btnAudio_->playOnAwake = false;
        manager_->BtnAudioSource.Reset(btnAudio_);
        manager_->catJump = Tone("jump");

        engine::GameObject* grannyObject = w.CreateObject("Granny");
        grannyObject->SetTag("Granny");
        grannyObject->transform().SetPosition({0, 0, 6});
        auto* capsule = grannyObject->AddComponent<engine::CapsuleCollider>();
        // A height of 2 centred at y = 1 spans 0 to 2, so the camera's ray at 1.2 meets her body.
        // Her near side is at z = 6 - 0.4 = 5.6.
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->height = 2;
        granny_ = grannyObject->AddComponent<Granny>();
        manager_->granny.Reset(granny_);

        engine::GameObject* catObject = w.CreateObject("Cat");
        catObject->SetTag("Player");
        auto* body = catObject->AddComponent<engine::CharacterController>();
        // With the object at y = 0.1 the capsule spans 0.1 to 1.1. The camera's ray at 1.2
        // therefore clears the cat by 0.1 m; a taller body would block its own aim.
        body->center = {0, 0.5f, 0};
        body->radius = 0.3f;
        body->height = 1.0f;
        catObject->transform().SetPosition({0, 0.1f, 0});
        holdPoint_ = &w.CreateObject("HoldPoint", &catObject->transform())->transform();
        // An item 0.3 m wide held here reaches back to z = 0.45, which leaves 0.15 m to the cat's
        // capsule of radius 0.3.
        holdPoint_->SetLocalPosition({0, 0.6f, 0.6f});
        engine::GameObject* animObject = w.CreateObject("CatModel", &catObject->transform());
        auto* anim = animObject->AddComponent<engine::Animator>();
        // These are the parameters the cat's scripts may set. The controller has a single state
        // and no transitions, so tests can read the parameters but no animation changes.
        anim->SetController(Controller(
            R"({"name": "grab", "type": "trigger"}, {"name": "push", "type": "trigger"},
               {"name": "isWalking", "type": "bool"}, {"name": "isJumping", "type": "bool"})"));

        cat_ = catObject->AddComponent<PlayerDetectionCat>();
        cat_->catAnim.Reset(anim);
        cat_->grandma.Reset(&grannyObject->transform());
        cat_->ItemPikPos.Reset(holdPoint_);
        // Takes in the granny, who stands 6 m from the cat and 8 m from the camera.
        cat_->detectRange = 20;
        cat_->ItemPikBtn.Reset(NewButton("PickBtn", ui));
        cat_->SpecialPikBtn.Reset(NewButton("SpecialPickBtn", ui));
        cat_->ItemThrowBtn.Reset(NewButton("ThrowBtn", ui));
        cat_->GunBtn.Reset(NewButton("GunBtn", ui));
        cat_->PunchBtn.Reset(NewButton("PunchBtn", ui));
        cat_->Grab_Hand.Reset(NewHidden("GrabHand", ui));
        cat_->Attack_Hand.Reset(NewHidden("AttackHand", ui));
        cat_->gun_Hand.Reset(NewHidden("GunHand", ui));
        cat_->Punch_Hand.Reset(NewHidden("PunchHand", ui));
        cat_->Crosshair.Reset(world_->CreateObject("Crosshair", ui)->AddComponent<engine::Image>());
        cat_->CatFoot.Reset(w.CreateObject("CatFoot", &catObject->transform()));
        cat_->CatBody.Reset(NewHidden("CatBody", &catObject->transform()));
        mover_ = catObject->AddComponent<CatMovement>();
    }

    std::unique_ptr<engine::World> world_;
};

}  // namespace GrannyCat::testing
