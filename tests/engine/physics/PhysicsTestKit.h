// Small helpers for the physics tests: a world stepping at 50 Hz, shape makers and a component that
// records every physics callback it receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_test {

// Serves both as the fixed timestep and as the frame length given to StepFrames, so Steps(50)
// simulates one second.
constexpr float kStep = 0.02f;

// Records "Enter:Other", "Stay:Other", "Exit:Other", "Hit:Other", "Unhit:Other", "Move:Other".
class ContactLog : public Component, public CollisionExitReceiver, public ControllerHitReceiver {
public:
    static constexpr std::string_view kTypeName = "ContactLog";
    std::vector<std::string> lines;
    std::vector<std::string>* echo = nullptr;  // also written here (outlives a destroyed object)
    // Filled on enter only, so entry i belongs to the i-th "Hit:" line; an exit adds a line but no
    // entry here.
    std::vector<Collision> collisions;
    std::vector<ControllerColliderHit> moveHits;
    // Off by default so that tests can compare the whole of lines without the result depending on
    // how many steps an overlap lasts.
    bool recordStay = false;

    void OnTriggerEnter(Collider& other) override { Add("Enter:" + other.gameObject().name()); }
    void OnTriggerStay(Collider& other) override {
        if (recordStay) Add("Stay:" + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override { Add("Exit:" + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("Hit:" + c.gameObject->name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { Add("Unhit:" + c.gameObject->name()); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        Add("Move:" + hit.gameObject->name());
        moveHits.push_back(hit);
    }
    void Add(const std::string& line) {
        lines.push_back(line);
        if (echo) echo->push_back(line);
    }
    // Compares whole strings: "Hit:Floor" is counted, a bare "Hit:" is not.
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The constructor runs before a derived fixture's SetUp, so the timestep is in place before
    // that code can create or step anything.
    PhysicsTest() { world.time().fixedDeltaTime = kStep; }

    PhysicsSystem& physics() { return world.GetSystem<PhysicsSystem>(); }
    void Steps(int n) { world.StepFrames(n, kStep); }

    // The box is centred on position, so its faces lie half of size away on each axis. Without a
    // Rigidbody it is a static collider.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return o;
    }
    // The top face lies at y = -0.5 + 1/2 = 0, so a unit crate at rest has its centre at y = 0.5.
    GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    GameObject* Crate(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
        GameObject* o = Box(name, position, size);
        o->AddComponent<Rigidbody>();
        return o;
    }

    World world;
};

}  // namespace engine::physics_test
