// A required reference left unset: one warning naming the type, the field and the object's path,
// however often the step runs, and one per object when two objects miss the same field.
#include "game/shell/Required.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace game {
namespace {

TEST(Required, AnUnsetReferenceIsLoggedOnceWithTypeFieldAndPath) {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject* hud = world.CreateObject("Hud");
    engine::GameObject* other = world.CreateObject("Other");
    auto* label = world.CreateObject("Label", &hud->transform())->AddComponent<engine::Text>();
    auto* twin = world.CreateObject("Label", &other->transform())->AddComponent<engine::Text>();
    engine::Ref<engine::Image> icon;

    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Required(icon, *label, "icon", "no icon shown"), nullptr);
    EXPECT_EQ(log.Count("Text: icon is not set; no icon shown (on \"Hud/Label\")"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Warning);

    Required(icon, *twin, "icon");
    EXPECT_EQ(log.Count("Text: icon is not set; step skipped (on \"Other/Label\")"), 1);

    // A set reference is handed back and logs nothing.
    auto* image = hud->AddComponent<engine::Image>();
    icon.Reset(image);
    EXPECT_EQ(Required(icon, *label, "icon"), image);
    // A reference whose object is gone is unset again.
    world.DestroyImmediate(&image->gameObject());
    EXPECT_EQ(Required(icon, *twin, "icon"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace game
