// The world's list of drawables follows each renderer's life: in while enabled on an active object,
// out when disabled, deactivated (itself or an ancestor) or destroyed, and in again when back.
#include "engine/render/Drawables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseRig.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

template <class T>
bool Listed(std::span<T* const> list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(Drawables, FollowEnableActivationAndDestruction) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", &root->transform());
    auto* a = root->AddComponent<ShapeRenderer>();
    auto* b = child->AddComponent<ShapeRenderer>();
    auto* c = world.CreateObject("C")->AddComponent<ShapeRenderer>();
    auto* burst = child->AddComponent<ParticleSystem>();
    auto* rig = root->AddComponent<PoseRig>();
    const Drawables& d = world.GetSystem<Drawables>();
    auto shapes = [&] { return d.shapes(); };
    ASSERT_EQ(shapes().size(), 3u);
    EXPECT_TRUE(Listed(d.particles(), static_cast<ParticleSystem*>(burst)));
    EXPECT_TRUE(Listed(d.rigs(), static_cast<PoseRig*>(rig)));

    a->SetEnabled(false);  // the first entry out: the last takes its place
    EXPECT_EQ(shapes().size(), 2u);
    EXPECT_FALSE(Listed(shapes(), static_cast<ShapeRenderer*>(a)));
    root->SetActive(false);  // the child's renderer, its burst and the rig go with it
    EXPECT_EQ(shapes().size(), 1u);
    EXPECT_TRUE(Listed(shapes(), static_cast<ShapeRenderer*>(c)));
    EXPECT_TRUE(d.particles().empty());
    EXPECT_TRUE(d.rigs().empty());
    root->SetActive(true);
    a->SetEnabled(true);
    a->SetEnabled(true);  // once only
    EXPECT_EQ(shapes().size(), 3u);
    EXPECT_EQ(d.particles().size(), 1u);

    world.DestroyImmediate(child);
    EXPECT_EQ(shapes().size(), 2u);
    EXPECT_FALSE(Listed(shapes(), static_cast<ShapeRenderer*>(b)));
    EXPECT_TRUE(d.particles().empty());
    world.Destroy(c);
    EXPECT_EQ(shapes().size(), 1u);
    EXPECT_EQ(shapes()[0], a);
}

}  // namespace
}  // namespace engine
