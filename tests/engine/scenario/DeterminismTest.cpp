/*
 * Runs the same small world several times and compares the recorded paths, to check that the seed
 * and the frame time decide a run. A timer, a coroutine and the frame update all move one
 * transform, so a change in their order or their random draws shows in the path.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/scenario/Scenario.h"

namespace engine {
namespace {

// Wanders by seeded random steps on timers and sequences; its path is the run's trace.
class Walker : public Component {
public:
    static constexpr std::string_view kTypeName = "DeterminismWalker";
    std::vector<glm::vec3> path;
    void Start() override {
        InvokeRepeating("Jump", 0.1f, 0.37f);
        StartCoroutine(Drift());
    }
    void Update() override { transform().Translate(glm::vec3(world().time().deltaTime, 0, 0)); }
    void Jump() {
        transform().Translate(world().random().InsideUnitSphere());
        // Only jumps are recorded, but each position also contains the drift and frame movement up
        // to then.
        path.push_back(transform().position());
    }
    Coroutine Drift() {
        for (;;) {
            // Draws from the same generator as Jump, so the order in which the two run decides
            // which numbers each gets.
            co_await WaitSeconds{world().random().Range(0.1f, 0.5f)};
            transform().Translate({0, 0, float(world().random().Range(-3, 4))});
        }
    }
    static void Reflect(TypeBuilder<Walker>& t) { t.Op("Jump", &Walker::Jump); }
};

std::vector<glm::vec3> RunOnce(uint64_t seed) {
    World world;
    // Seeded before the walker exists, so its first draw already comes from the seed.
    world.random().Seed(seed);
    Walker* w = world.CreateObject("W")->AddComponent<Walker>();
    world.Advance(20, 1.0f / 60);
    return w->path;
}

TEST(Determinism, SameSeedAndFrameTimeGiveTheSameRun) {
    std::vector<glm::vec3> a = RunOnce(42), b = RunOnce(42), c = RunOnce(43);
    // Jumps start at 0.1 s and repeat every 0.37 s, about 54 in 20 s. The bound keeps two empty
    // paths from passing as equal.
    ASSERT_GT(a.size(), 40u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace engine
