// The scene fixtures' lookup by path: a wrong path reports a failure and hands back a stand-in with a
// text and an image, so one wrong path fails one check, not the run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace test {

inline engine::GameObject& FindOrStandIn(engine::World& world, const std::string& path) {
    if (engine::GameObject* o = world.FindPath(path)) return *o;
    ADD_FAILURE() << "no object " << path;
    engine::GameObject* standIn = world.CreateObject("<missing " + path + ">");
    standIn->AddComponent<engine::Text>();
    standIn->AddComponent<engine::Image>();
    return *standIn;
}

}  // namespace test
