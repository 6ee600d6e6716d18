// The restaurant scene with its prank loop: the mouse, the chef's AI and the items, reached by name.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/chef/ItemCheff.h"
#include "game/chef/MouseManager.h"
#include "game/chef/Teacher_StudentAI.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {

class PrankTest : public ChefSceneTest {
protected:
    void SetUp() override {
        ChefSceneTest::SetUp();
        prefs().SetInt("GameTut", 1);
        Load();
        ASSERT_NE(MouseManager::instance.Get(), nullptr);
        ASSERT_NE(Teacher_StudentAI::instance.Get(), nullptr);
    }

    MouseManager& Mouse() { return *MouseManager::instance; }
    Teacher_StudentAI& Chef() { return *Teacher_StudentAI::instance; }
    engine::NavMeshAgent& ChefAgent() { return *Chef().agent; }
    engine::Animator& ChefAnim() { return *Chef().animator; }
    ItemCheff& Item(const std::string& path) { return *Object(path).GetComponent<ItemCheff>(); }

    // Puts the chef at (1, 0, 1) and the mouse `distance` units from it along +X, both on the floor
    // (inside the room up to 7 units).
    void MouseAt(float distance) {
        Chef().transform().SetPosition({1, 0, 1});
        Mouse().transform().SetPosition({1 + distance, 0, 1});
    }

    // The item into the mouse's hands as the pick button does, settled after its pick flight.
    void Carry(const std::string& path) {
        Mouse().ItemPiked.Reset(&Object(path).transform());
        Mouse().PikBox();
        RunFor(0.6);
    }
};

}  // namespace ChefMouse::testing
