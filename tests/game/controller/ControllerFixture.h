// A small level built in code for the platform character controller: a floor, the main camera looking
// along +Z, and the character (capsule of height 2 standing at the origin, facing +Z) with PlayerInput,
// MovementCharacterController (drag 5 on x and z so a dash carries), HoldObjects with its reach volume,
// SwimmingController and an animator with every parameter the controller sets. Volumes, boxes and
// crates are added per test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/GameRegistry.h"
#include "game/controller/HoldObjects.h"
#include "game/controller/Inputs.h"
#include "game/controller/MovementCharacterController.h"

namespace controller::testing {

class ControllerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        game::RegisterGameComponents();
        world_ = std::make_unique<engine::World>();
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        engine::GameObject* cameraObject = world_->CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 8, -8});
        cameraObject->transform().SetEulerAngles({40, 0, 0});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        BuildCharacter();
    }

    void TearDown() override { world_.reset(); }

    engine::World& world() { return *world_; }
    engine::InputSystem& input() { return world_->GetSystem<engine::InputSystem>(); }
    void Step(int frames = 1) { world_->StepFrames(frames, kFrame); }
    void Run(float seconds) { world_->Advance(seconds, kFrame); }
    glm::vec3 At() const { return character_->transform().position(); }
    // Lets the character settle on the floor.
    void Settle() { Run(0.5f); }

    engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                            const std::string& tag = "Untagged") {
        engine::GameObject* o = world_->CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    // A component type added to a new trigger box, its object inactive until the fields are set.
    template <class T>
    T* Volume(const std::string& name, glm::vec3 position, glm::vec3 size = {2, 2, 2}) {
        engine::GameObject* o = world_->CreateObject(name);
        o->SetActive(false);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return o->AddComponent<T>();
    }

    std::shared_ptr<const engine::AnimatorController> AnimController() {
        std::string json = R"({"name": "character", "parameters": [
            {"name": "Running", "type": "bool"}, {"name": "Grounded", "type": "bool"},
            {"name": "Swimming", "type": "bool"}, {"name": "Carrying", "type": "bool"},
            {"name": "Jump", "type": "trigger"}, {"name": "Dash", "type": "trigger"},
            {"name": "Swim", "type": "trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]}]})";
        auto controller = engine::AnimatorController::Parse(json, "character.anim.json");
        EXPECT_TRUE(controller.ok) << controller.message;
        return controller.value;
    }

    // The character with its controller's fields changed by `tune` before it wakes.
    void BuildCharacterWith(const std::function<void(MovementCharacterController&)>& tune,
                            bool mobile = false) {
        BuildCharacter(mobile, tune);
    }

    // Replaces the character by one driven by MobilePlayerInput.
    void RebuildMobile() {
        world_->DestroyImmediate(character_);
        BuildCharacter(true);
    }

    // The character; `mobile` puts MobilePlayerInput on it instead of PlayerInput.
    void BuildCharacter(bool mobile = false,
                        const std::function<void(MovementCharacterController&)>& tune = {}) {
        engine::World& w = *world_;
        character_ = w.CreateObject("Player");
        character_->SetActive(false);
        character_->SetTag("Player");
        character_->transform().SetPosition({0, 1.1f, 0});
        body_ = character_->AddComponent<engine::CharacterController>();
        auto* reach = character_->AddComponent<engine::BoxCollider>();
        reach->size = {1.6f, 2, 1.6f};
        reach->isTrigger = true;
        if (mobile)
            mobileInput_ = character_->AddComponent<MobilePlayerInput>();
        else
            character_->AddComponent<PlayerInput>();
        animator_ = character_->AddComponent<engine::Animator>();
        animator_->SetController(AnimController());
        mover_ = character_->AddComponent<MovementCharacterController>();
        mover_->DragForce = {5, 0, 5};
        mover_->PlayerAnimator.Reset(animator_);
        if (tune) tune(*mover_);
        hold_ = character_->AddComponent<HoldObjects>();
        hold_->CarryMovementSpeed = 2;
        engine::GameObject* carry = w.CreateObject("Carry", &character_->transform());
        carry->transform().SetLocalPosition({0, 0.5f, 1.2f});
        hold_->CarryPosition.Reset(&carry->transform());
        character_->AddComponent<SwimmingController>();
        character_->SetActive(true);
    }

    std::unique_ptr<engine::World> world_;
    engine::Camera* camera_ = nullptr;
    engine::GameObject* character_ = nullptr;
    engine::CharacterController* body_ = nullptr;
    engine::Animator* animator_ = nullptr;
    MovementCharacterController* mover_ = nullptr;
    HoldObjects* hold_ = nullptr;
    MobilePlayerInput* mobileInput_ = nullptr;
};

}  // namespace controller::testing
