// The cat, its items and props as a level designer writes them: every field loads from a scene file
// by its name, and the buttons reach the cat's operations.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/Baloon.h"
#include "game/cat/BasketBallRack.h"
#include "game/cat/CatMovement.h"
#include "game/cat/Football.h"
#include "game/cat/ItemCat.h"
#include "game/cat/PlayerDetectionCat.h"

namespace GrannyCat::testing {
namespace {

// Loads a scene file into a bare world, compares component fields with the values written there,
// then plays one pick and throw through the buttons. The steps depend on each other: frames must
// run before the pick button appears, and the pick needs time to finish before the throw.
TEST(CatPlayerScene, LoadsFromAFileAndItsButtonsPickAndThrow) {
    engine::LogCapture log;
    game::RegisterGameComponents();
    // Static, so a value left by an earlier test would otherwise carry over into this world.
    ItemCat::ItemPicked = false;
    engine::World world;
    engine::LoadStatus status =
        world.LoadSceneFile(std::filesystem::path(__FILE__).parent_path() / "data/scenes/CatPlayer.json");
    ASSERT_TRUE(status.ok) << status.message;

    auto* cat = world.FindPath("Cat")->GetComponent<PlayerDetectionCat>();
    auto* vase = world.FindPath("Vase")->GetComponent<ItemCat>();
    ASSERT_TRUE(cat && vase);
    // The numbers and names expected here are those in CatPlayer.json; change both together.
    EXPECT_EQ(cat->detectRange, 12);
    EXPECT_EQ(cat->yellowBall, "SkillBalls/Yellow");
    EXPECT_EQ(&cat->ItemPikPos->gameObject(), world.FindPath("Cat/HoldPoint"));
    EXPECT_EQ(world.FindPath("Cat")->GetComponent<CatMovement>()->moveSpeed, 3);
    ASSERT_TRUE(vase->DropSoundFx);
    EXPECT_EQ(vase->DropSoundFx->name(), "item_drop");
    EXPECT_EQ(vase->rotate_Angle, 12);
    EXPECT_TRUE(world.FindPath("BalloonStand")->GetComponent<Baloon>()->confettiFx);
    EXPECT_TRUE(world.FindPath("Hoop")->GetComponent<BasketBallRack>()->ConfettiFx);
    EXPECT_FALSE(world.FindPath("FootballStand/Keeper1")->GetComponent<GoalKeeper>()->enabled());

    // No input is given: two frames are enough for the cat to find the vase and show the button.
    world.StepFrames(2, 1.0f / 60.0f);
    auto* pick = world.FindPath("Canvas/PickBtn")->GetComponent<engine::Button>();
    ASSERT_TRUE(pick->gameObject().activeSelf()) << "the vase is in the aim";
    EXPECT_TRUE(pick->Press());
    EXPECT_TRUE(cat->ispikItem);
    // The press sets ispikItem at once, but ItemPicked follows during this half second.
    world.Advance(0.5f, 1.0f / 60.0f);
    EXPECT_TRUE(ItemCat::ItemPicked);
    auto* throwButton = world.FindPath("Canvas/ThrowBtn")->GetComponent<engine::Button>();
    EXPECT_TRUE(throwButton->Press());
    // Checked without stepping a frame, so the press itself must set attack.
    EXPECT_TRUE(vase->attack);
    ItemCat::ItemPicked = false;
}

}  // namespace
}  // namespace GrannyCat::testing
