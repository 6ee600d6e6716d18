/*
 * Checks when a particle system plays, stops and counts its plays, and when a shape renderer
 * draws. Time moves only when a test advances the world in fixed steps, so play times and endings
 * do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(ParticleSystem, PlaysAreRecordedWithTheirTime) {
    World world;
    GameObject* fx = world.CreateObject("Confetti");
    auto* ps = fx->AddComponent<ParticleSystem>();
    EXPECT_EQ(ps->playCount(), 1) << "plays on awake when added to an active object";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    world.Advance(0.5f, kDt);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 2);
    // The world's time started at zero and has moved only by the half second above. Stop did not
    // reset the play count.
    EXPECT_NEAR(ps->lastPlayTime(), 0.5, 1e-6);
    world.Advance(1.0f, kDt);
    EXPECT_FALSE(ps->isPlaying()) << "a one-second burst ends by itself";
    ps->loop = true;
    ps->Play();
    world.Advance(5.0f, kDt);
    EXPECT_TRUE(ps->isPlaying());
    // Five seconds is several rounds of a one-second effect, yet the count grew by one: repeats of
    // a loop are not new plays.
    EXPECT_EQ(ps->playCount(), 3);
}

TEST(ParticleSystem, ShowingTheEffectObjectPlaysItHidingStopsIt) {
    LogCapture log;
    World world;
    GameObject* fx = world.CreateObject("GemsParticles");
    // Hidden before the components are added, so play on awake has no effect yet.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    auto* quiet = fx->AddComponent<ParticleSystem>();
    quiet->playOnAwake = false;
    // The call is dropped, not kept for later: the single play counted after the object is shown
    // comes from the showing itself.
    ps->Play();
    EXPECT_EQ(ps->playCount(), 0) << "a hidden effect does not play";
    EXPECT_TRUE(log.Contains("Play while inactive or disabled is ignored"));
    fx->SetActive(true);
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(quiet->playCount(), 0);
    fx->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    fx->SetActive(true);
    EXPECT_EQ(ps->playCount(), 2) << "every showing restarts it";
}

// Turns off one condition at a time while the other two hold, so each is shown to stop the drawing
// on its own.
TEST(ShapeRenderer, DrawsOnlyWhileVisibleEnabledAndActive) {
    World world;
    GameObject* o = world.CreateObject("Box");
    auto* shape = o->AddComponent<ShapeRenderer>();
    EXPECT_TRUE(shape->Draws());
    shape->visible = false;
    EXPECT_FALSE(shape->Draws());
    shape->visible = true;
    shape->SetEnabled(false);
    EXPECT_FALSE(shape->Draws());
    shape->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(shape->Draws());
}

}  // namespace
}  // namespace engine
