/*
 * Drives navigation agents through whole worlds frame by frame and checks where they end up, what
 * they report and what is logged. The fixture lays a floor with a table carved out of it; a
 * typical test adds an agent, gives it a destination, steps the world and reads the agent back.
 * Tests that need another layout build their own World instead. Expected distances follow from
 * speed times frames at 1/60 s, so a change to the step, the default speed in the helper or the
 * floor sizes shifts the numbers in several tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// One frame at 60 frames per second, so a limit written as `10 * 60` frames means ten seconds.
constexpr float kDt = 1.0f / 60.0f;
// NaN compares false with everything, so a plain range check can let it through; the bad
// destination test feeds it in to see that it is caught by name.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A 10 m x 10 m floor with a 2 m x 1 m x 2 m table in the middle, and agents placed on it.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        floor = world.CreateObject("Floor");
        floor->AddComponent<NavMeshSurface>()->size = {10, 0, 10};
        table = world.CreateObject("Table");
        // Raised by half its height: a box 1 m tall centred at y = 0.5 stands on the floor and
        // reaches up to y = 1.
        table->transform().SetPosition({0, 0.5f, 0});
        table->AddComponent<NavMeshObstacle>()->size = {2, 1, 2};
    }

    // The position is set before the component is added, so the agent does not first appear at the
    // origin, which lies under the table.
    NavMeshAgent* AddAgent(const char* name, glm::vec3 at, float speed = 2.0f) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
        a->speed = speed;
        return a;
    }

    // Steps until the agent stands within its stopping distance of the destination; the frames
    // taken, or -1 when it does not within `maxFrames`.
    int RunUntilArrived(NavMeshAgent* a, int maxFrames) {
        // Counting starts at 1, so a positive result means arrival and at least one step has run.
        // Callers can test for `> 0`.
        for (int f = 1; f <= maxFrames; ++f) {
            world.Step(kDt);
            // Checked after each step, not just at the end, because a path that cut through the
            // table could still finish at the right point. The failure is not fatal, so the run
            // goes on and reports further frames.
            if (InsideTable(a->transform().position()))
                ADD_FAILURE() << "walked into the table at frame " << f;
            if (Arrived(a)) return f;
        }
        return -1;
    }

    // All three conditions are needed. An agent without a path reports 0 m remaining, so `hasPath`
    // keeps it from counting as arrived. The 0.05 m floor gives a stopping distance of 0 some
    // tolerance, while one of 0.2 is used as it is. The speed limit rules out an agent that is
    // just passing through.
    static bool Arrived(const NavMeshAgent* a) {
        return a->hasPath() && a->remainingDistance() <= std::max(a->stoppingDistance, 0.05f) &&
               glm::length(a->velocity()) < 0.05f;
    }

    // Inside the table's footprint with most of an agent's radius round it.
    static bool InsideTable(const glm::vec3& p) { return std::abs(p.x) < 1.15f && std::abs(p.z) < 1.15f; }

    // GoogleTest creates a new fixture for each test, so every test starts with a fresh world. The
    // two pointers below refer to objects created through it and are of no use once it is gone.
    World world;
    GameObject* floor = nullptr;
    GameObject* table = nullptr;
};

TEST_F(NavAgentTest, WalksRoundTheTableAndArrives) {
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, 0});
    a->stoppingDistance = 0.2f;
    ASSERT_TRUE(a->SetDestination({3, 0, 0}));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_NEAR(a->destination().x, 3, 0.01f);
    // Read before any step has run: the path is ready as soon as SetDestination returns. The
    // straight line is 6 m, so a shorter value would mean that the distance was not measured to
    // the goal.
    EXPECT_GT(a->remainingDistance(), 5.9f);

    world.StepFrames(30);
    glm::vec3 v = a->velocity();
    ASSERT_GT(glm::length(v), 0.5f);
    // The object faces the way it walks and stays upright.
    glm::vec3 forward = a->transform().forward();
    // Both directions are flattened to x and z before they are compared. A dot product of 0.9
    // allows about 26 degrees between them, which leaves room for the turn to lag behind the walk.
    // The speed assertion above keeps the normalisation from dividing by zero.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), glm::normalize(glm::vec2(v.x, v.z))),
              0.9f);
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    // The path bends round the table, so it is longer than the straight line.
    EXPECT_GT(a->remainingDistance() + glm::distance(glm::vec3(-3, 0, 0), a->transform().position()), 6.3f);

    int frames = RunUntilArrived(a, 10 * 60);
    ASSERT_GT(frames, 0) << "still " << a->remainingDistance() << " m away";
    glm::vec3 end = a->transform().position();
    // Height is left out, as the agent stands at the height of the mesh and not exactly at y = 0.
    EXPECT_LE(glm::distance(glm::vec2(end.x, end.z), glm::vec2(3, 0)), a->stoppingDistance + 0.01f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // It stays arrived.
    world.StepFrames(60);
    EXPECT_LE(glm::distance(a->transform().position(), end), 0.05f);
}

TEST_F(NavAgentTest, LargeStoppingDistanceStopsShort) {
    // At z = -4 the 8 m route runs straight past the table, so only braking decides where the
    // agent stops.
    NavMeshAgent* a = AddAgent("Walker", {-4, 0, -4});
    a->stoppingDistance = 2.0f;
    ASSERT_TRUE(a->SetDestination({4, 0, -4}));
    ASSERT_GT(RunUntilArrived(a, 10 * 60), 0);
    float left = glm::distance(a->transform().position(), glm::vec3(4, 0.05f, -4));
    EXPECT_LE(left, 2.0f + 0.05f);
    EXPECT_GT(left, 1.0f);  // it braked, it did not walk on to the point
}

TEST_F(NavAgentTest, IsStoppedFreezesAndResumes) {
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, 0});
    ASSERT_TRUE(a->SetDestination({3, 0, 0}));
    world.StepFrames(40);
    a->isStopped = true;
    // One step runs before the snapshot, so that the stop has been applied to the agent. From then
    // on the position must be equal to the last bit, without a tolerance.
    world.Step(kDt);
    glm::vec3 frozen = a->transform().position();
    float remaining = a->remainingDistance();
    world.StepFrames(120);
    EXPECT_EQ(a->transform().position(), frozen);
    EXPECT_EQ(a->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(a->isStopped);
    // Stopping differs from ResetPath: the path and the remaining distance stay as they were.
    EXPECT_TRUE(a->hasPath());
    EXPECT_FLOAT_EQ(a->remainingDistance(), remaining);

    // A new destination while stopped is kept for later; un-stopping walks there.
    ASSERT_TRUE(a->SetDestination({3, 0, 2}));
    world.StepFrames(30);
    EXPECT_EQ(a->transform().position(), frozen);
    a->isStopped = false;
    ASSERT_GT(RunUntilArrived(a, 10 * 60), 0);
    // The first goal had z = 0, so ending near z = 2 shows that the destination given during the
    // stop replaced it.
    EXPECT_NEAR(a->transform().position().z, 2, 0.1f);
}

TEST_F(NavAgentTest, SpeedChangeTakesEffect) {
    NavMeshAgent* a = AddAgent("Walker", {-4.5f, 0, -4}, 1.0f);
    // With 50 m/s² a change of 1 m/s takes 0.02 s, little more than one frame, so the measurements
    // below see the new speed and hardly any of the ramp.
    a->acceleration = 50;
    ASSERT_TRUE(a->SetDestination({4.5f, 0, -4}));
    world.StepFrames(30);
    // Steps the world as well as measuring, so the order of calls matters. Start and end are
    // compared in a straight line, which matches the walked distance because this route has no
    // bends. About 4.4 of its 9 m are used before the speed is set to 0, so braking for the goal
    // does not disturb the numbers.
    auto travelled = [&](int frames) {
        glm::vec3 start = a->transform().position();
        world.StepFrames(frames);
        return glm::distance(start, a->transform().position());
    };
    EXPECT_NEAR(travelled(60), 1.0f, 0.1f);
    a->speed = 2.5f;
    world.StepFrames(10);
    EXPECT_NEAR(travelled(60), 2.5f, 0.2f);
    EXPECT_NEAR(glm::length(a->velocity()), 2.5f, 0.1f);
    a->speed = 0;
    world.StepFrames(30);
    EXPECT_NEAR(travelled(30), 0.0f, 1e-3f);
}

TEST_F(NavAgentTest, ChasesAMovingTargetRoundTheTable) {
    NavMeshAgent* chaser = AddAgent("Granny", {-4, 0, -4}, 2.0f);
    GameObject* cat = world.CreateObject("Cat");
    // The cat runs round the table at 1 m/s; the chaser is sent to it every frame, like a chase.
    float angle = 0;
    int caught = -1;
    for (int f = 0; f < 20 * 60 && caught < 0; ++f) {
        // Angle is arc length over radius: 1 m/s on a circle of 2.5 m gives 0.4 radians per
        // second, about 15.7 s for a lap. The chaser is twice as fast.
        angle += kDt * 1.0f / 2.5f;
        cat->transform().SetPosition({2.5f * std::cos(angle), 0, 2.5f * std::sin(angle)});
        // A new destination each frame must neither stall the agent nor start it from rest again,
        // or it would not catch up.
        EXPECT_TRUE(chaser->SetDestination(cat->transform().position()));
        world.Step(kDt);
        EXPECT_FALSE(InsideTable(chaser->transform().position()));
        if (glm::distance(chaser->transform().position(), cat->transform().position()) < 1.0f) caught = f;
    }
    // The first frame has index 0 and would fail here, but the two start about 7.6 m apart, so a
    // catch that early is not possible.
    EXPECT_GT(caught, 0) << "never came within 1 m";
}

TEST_F(NavAgentTest, FacingTurnsNoFasterThanAngularSpeed) {
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, 3});
    a->angularSpeed = 90;
    // Quick acceleration gets the agent walking towards -z almost at once, so the turn is limited
    // by angular speed alone.
    a->acceleration = 100;
    a->transform().SetRotation(glm::angleAxis(0.0f, glm::vec3(0, 1, 0)));  // facing +z
    ASSERT_TRUE(a->SetDestination({-3, 0, -3}));                           // walking -z
    world.StepFrames(30);
    glm::vec3 forward = a->transform().forward();
    // `forward.z` is the cosine of the angle to +z. Rounding can push it slightly past 1, where
    // acos would return NaN, hence the clamp.
    float turned = glm::degrees(std::acos(std::clamp(forward.z, -1.0f, 1.0f)));
    EXPECT_NEAR(turned, 45, 3);  // half a second at 90 degrees/s
    // Together that is 120 frames, or 2 s, enough for the whole half turn. The walk of 6 m takes
    // about 3 s, so the agent is still under way and has a direction to face.
    world.StepFrames(90);
    EXPECT_LT(a->transform().forward().z, -0.99f);
}

TEST(NavAgentScene, UnreachableDestinationGivesPartialPathToTheNearestPoint) {
    World world;
    GameObject* left = world.CreateObject("Left");
    left->transform().SetPosition({-5, 0, 0});
    // The floors span x from -8 to -2 and from 2 to 8, which leaves a gap of 4 m that no path can
    // cross.
    left->AddComponent<NavMeshSurface>()->size = {6, 0, 6};
    GameObject* right = world.CreateObject("Right");
    right->transform().SetPosition({5, 0, 0});
    right->AddComponent<NavMeshSurface>()->size = {6, 0, 6};
    GameObject* o = world.CreateObject("Walker");
    o->transform().SetPosition({-5, 0, 0});
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    GameObject* other = world.CreateObject("Other");
    other->transform().SetPosition({5, 0, 0});
    other->AddComponent<NavMeshAgent>();  // keeps the right floor on the mesh

    // Accepted although it cannot be reached, because the target itself lies on the mesh. The
    // partial result shows in the path status.
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    world.StepFrames(5 * 60);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(a->hasPath());
    // The floor ends at x = -2 and the mesh stays an agent's radius short of that edge.
    EXPECT_NEAR(o->transform().position().x, -2.3f, 0.2f);
    // The agent has walked as far as it can, yet the distance does not drop to 0, so callers can
    // tell this from an arrival.
    EXPECT_GT(a->remainingDistance(), 4.0f);
}

TEST_F(NavAgentTest, GameTimePausedMeansNoMotion) {
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, 0});
    ASSERT_TRUE(a->SetDestination({3, 0, 0}));
    world.StepFrames(20);
    glm::vec3 at = a->transform().position();
    // Frames still run while the scale is 0, but no game time passes in them. The path survives
    // the pause, so the agent walks on later without a new destination.
    world.time().timeScale = 0;
    world.StepFrames(60);
    EXPECT_EQ(a->transform().position(), at);
    world.time().timeScale = 1;
    world.StepFrames(5);
    EXPECT_NE(a->transform().position(), at);
}

// Two agents cross round the table; everything they do is recorded frame by frame.
std::vector<glm::vec3> CrossingRun() {
    World world;
    GameObject* floor = world.CreateObject("Floor");
    floor->AddComponent<NavMeshSurface>()->size = {10, 0, 10};
    GameObject* table = world.CreateObject("Table");
    table->transform().SetPosition({0, 0.5f, 0});
    table->AddComponent<NavMeshObstacle>()->size = {2, 1, 2};
    std::vector<NavMeshAgent*> agents;
    // Agents 0 and 1 walk towards each other while agent 2 crosses from the side, so all three
    // have to get round the table and each other.
    const glm::vec3 starts[] = {{-3, 0, 0.2f}, {3, 0, -0.2f}, {0.1f, 0, -3}};
    const glm::vec3 goals[] = {{3, 0, 0}, {-3, 0, 0}, {0, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        GameObject* o = world.CreateObject("Agent" + std::to_string(i));
        o->transform().SetPosition(starts[i]);
        agents.push_back(o->AddComponent<NavMeshAgent>());
        agents.back()->speed = 1.5f + 0.25f * float(i);
    }
    for (int i = 0; i < 3; ++i) agents[size_t(i)]->SetDestination(goals[i]);
    std::vector<glm::vec3> trace;
    for (int f = 0; f < 400; ++f) {
        // Two of three frames last half as long again as the third, so uneven frame times are
        // covered too. The changes of speed and stopping below come at fixed frames for the same
        // reason: both runs must get equal input.
        world.Step(f % 3 == 0 ? kDt : kDt * 1.5f);
        if (f == 150) agents[0]->speed = 3;
        if (f == 200) agents[1]->isStopped = true;
        if (f == 260) agents[1]->isStopped = false;
        // Each frame adds six entries, a position and a velocity for each of three agents, so 400
        // frames give 2400.
        for (NavMeshAgent* a : agents) {
            trace.push_back(a->transform().position());
            trace.push_back(a->velocity());
        }
    }
    return trace;
}

TEST(NavAgentDeterminism, SameInputsGiveIdenticalMotion) {
    std::vector<glm::vec3> first = CrossingRun();
    std::vector<glm::vec3> second = CrossingRun();
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance, as the smallest difference would grow from frame to frame. The
    // first mismatch ends the test, since later ones would follow from it.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
    // They did move.
    EXPECT_GT(glm::distance(first.front(), first[first.size() - 6]), 4.0f);
}

TEST_F(NavAgentTest, BadDestinationsAreRefusedAndThePathKept) {
    LogCapture log;
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, -3});
    ASSERT_TRUE(a->SetDestination({3, 0, -3}));
    struct Case {
        const char* name;
        glm::vec3 target;
        const char* logged;
    };
    const Case cases[] = {
        {"off the floor", {30, 0, 0}, "not on the navigation mesh"},
        {"inside the table", {0, 0.5f, 0}, "not on the navigation mesh"},
        {"far above the floor", {-3, 3, -3}, "not on the navigation mesh"},
        {"NaN", {kNaN, 0, 0}, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(a->SetDestination(c.target));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(a->hasPath());
        EXPECT_NEAR(a->destination().x, 3, 0.01f);
    }
    // A point slightly off the mesh is pulled onto it.
    EXPECT_TRUE(a->SetDestination({5.3f, 0.4f, -3}));
    EXPECT_LE(a->destination().x, 5.0f);
    // Each problem is logged once per agent, however often it repeats.
    int before = log.Count("not finite");
    for (int i = 0; i < 5; ++i) a->SetDestination({kNaN, 0, 0});
    EXPECT_EQ(log.Count("not finite"), before);
    world.StepFrames(10);
}

TEST_F(NavAgentTest, DisabledAgentRefusesAndReEnabledStartsAfresh) {
    LogCapture log;
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, -3});
    ASSERT_TRUE(a->SetDestination({3, 0, -3}));
    world.StepFrames(30);
    // Disabling takes effect at once: the path and the place on the mesh are gone before the next
    // step.
    a->SetEnabled(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->isOnNavMesh());
    glm::vec3 at = a->transform().position();
    EXPECT_FALSE(a->SetDestination({3, 0, -3}));
    EXPECT_TRUE(log.Contains("disabled"));
    world.StepFrames(30);
    EXPECT_EQ(a->transform().position(), at);
    // The agent is put back on the mesh without a step, but the old path does not return, so a new
    // destination has to be given.
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    ASSERT_TRUE(a->SetDestination({3, 0, -3}));
    EXPECT_GT(RunUntilArrived(a, 10 * 60), 0);
}

TEST_F(NavAgentTest, ResetPathBrakesToAStand) {
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, -3});
    ASSERT_TRUE(a->SetDestination({3, 0, -3}));
    world.StepFrames(60);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0);
    // The path ends at once but the speed runs down over the following frames, so the stand is
    // checked a second later.
    world.StepFrames(60);
    EXPECT_LT(glm::length(a->velocity()), 0.01f);
    glm::vec3 at = a->transform().position();
    world.StepFrames(30);
    EXPECT_LT(glm::distance(at, a->transform().position()), 0.01f);
    // One second at 2 m/s takes the agent from x = -3 to about -1 at most, which leaves 1 m for
    // braking.
    EXPECT_LT(at.x, 0);
}

TEST_F(NavAgentTest, WarpAndMovingByHand) {
    LogCapture log;
    NavMeshAgent* a = AddAgent("Walker", {-3, 0, -3});
    ASSERT_TRUE(a->SetDestination({3, 0, -3}));
    world.StepFrames(10);
    ASSERT_TRUE(a->Warp({2, 0, 3}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(a->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(a->transform().position().z, 3, 1e-3f);
    // A refused warp is logged and leaves the agent where the last good one put it.
    EXPECT_FALSE(a->Warp({40, 0, 0}));
    EXPECT_TRUE(log.Contains("Warp"));
    EXPECT_NEAR(a->transform().position().x, 2, 1e-3f);

    // Setting the transform is taken as a move: the agent walks on to its destination from there.
    ASSERT_TRUE(a->SetDestination({-3, 0, 3}));
    world.StepFrames(5);
    a->transform().SetPosition({3, 0, -3});
    // A single step at 2 m/s covers about 0.03 m, so the agent must still be next to the spot it
    // was moved to, not back at its old one.
    world.Step(kDt);
    EXPECT_NEAR(a->transform().position().x, 3, 0.1f);
    EXPECT_NEAR(a->transform().position().z, -3, 0.1f);
    EXPECT_GT(RunUntilArrived(a, 15 * 60), 0);
    EXPECT_NEAR(a->transform().position().x, -3, 0.1f);
}

TEST_F(NavAgentTest, NudgeByHandKeepsPaceAndWallsHold) {
    NavMeshAgent* a = AddAgent("Walker", {-4, 0, -3});
    // Low on purpose: an agent that began from rest after the push would reach just 4/60, about
    // 0.07 m/s, in one frame, far below the pace expected further down.
    a->acceleration = 4;
    ASSERT_TRUE(a->SetDestination({4, 0, -3}));
    world.StepFrames(90);
    float pace = glm::length(a->velocity());
    ASSERT_GT(pace, 1.5f);
    // A push sideways: it goes on from the pushed spot at its pace.
    a->transform().Translate({0, 0, 0.4f});
    world.Step(kDt);
    EXPECT_NEAR(a->transform().position().z, -2.6f, 0.05f);
    EXPECT_GT(glm::length(a->velocity()), pace - 0.2f);
    // A push into the table stops at its carved edge.
    a->transform().SetPosition({-1.5f, 0, 0});
    // The step lets the agent take up the new spot first, so the next move is a push from x = -1.5
    // to -0.7, which would end inside the table.
    world.Step(kDt);
    a->transform().Translate({0.8f, 0, 0});
    world.Step(kDt);
    EXPECT_FALSE(InsideTable(a->transform().position()));
    EXPECT_GT(RunUntilArrived(a, 10 * 60), 0);
}

TEST_F(NavAgentTest, ObstacleToggledRebuildsTheMesh) {
    NavSystem& nav = NavSystem::Of(world);
    NavMeshHit hit;
    // The nearest mesh point is more than 1 m from the origin, well past the 0.3 m searched.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.3f, hit));
    table->SetActive(false);
    // No step runs in between: the query itself has to see the changed obstacle.
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 0.3f, hit));
    table->SetActive(true);
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.3f, hit));
}

TEST_F(NavAgentTest, AgentOffTheMeshWaitsUntilMovedOntoIt) {
    LogCapture log;
    NavMeshAgent* a = AddAgent("Lost", {30, 0, 30});
    // The target is on the mesh; the refusal is about where the agent stands.
    EXPECT_FALSE(a->SetDestination({0, 0, 3}));
    world.StepFrames(5);
    EXPECT_FALSE(a->isOnNavMesh());
    // The refusal and five frames off the mesh leave one message between them, not one per frame.
    EXPECT_EQ(log.Count("not on the navigation mesh"), 1);
    EXPECT_EQ(a->transform().position(), glm::vec3(30, 0, 30));
    a->transform().SetPosition({-3, 0, 3});
    world.Step(kDt);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({3, 0, 3}));
}

TEST(NavAgentScene, NoWalkableGeometryIsReportedAndNothingMoves) {
    LogCapture log;
    World world;
    GameObject* o = world.CreateObject("Granny");
    // An agent without any surface: this is what makes the empty mesh worth a message, unlike the
    // scene without navigation in the next test.
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    NavSystem& nav = NavSystem::Of(world);
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10, hit));
    EXPECT_TRUE(log.Contains("no walkable geometry"));
    EXPECT_TRUE(nav.navMesh().IsEmpty());
    EXPECT_FALSE(a->SetDestination({1, 0, 0}));
    NavMeshPath path;
    EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    world.StepFrames(10);
    EXPECT_EQ(o->transform().position(), glm::vec3(0.0f));
}

TEST(NavAgentScene, SceneWithoutNavigationIsQuiet) {
    LogCapture log;
    World world;
    world.CreateObject("Canvas");
    NavSystem::Of(world).BuildFromScene();
    EXPECT_FALSE(log.Contains("Navigation"));
}

TEST(NavAgentScene, AgentsKeepTheIslandsTheyStandOn) {
    World world;
    world.CreateObject("Floor")->AddComponent<NavMeshSurface>()->size = {10, 0, 10};
    GameObject* shelf = world.CreateObject("Shelf");
    // The top of the shelf is at y = 1, cut off from the floor by a step the agent can't climb.
    shelf->transform().SetPosition({3, 0.5f, 3});
    shelf->AddComponent<NavMeshSurface>()->size = {2, 1, 2};
    NavSystem& nav = NavSystem::Of(world);
    NavMeshHit hit;
    EXPECT_FALSE(nav.SamplePosition({3, 1, 3}, 0.3f, hit));  // no one stands there: dropped

    GameObject* cat = world.CreateObject("CatOnShelf");
    cat->transform().SetPosition({3, 1, 3});
    NavMeshAgent* a = cat->AddComponent<NavMeshAgent>();
    // Which islands stay is decided during a build, so the new agent's position counts from here
    // on.
    nav.BuildFromScene();
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(nav.SamplePosition({3, 1, 3}, 0.3f, hit));
    EXPECT_NEAR(a->transform().position().y, 1, 0.1f);
    // The floor is gone now: nobody stands on it.
    EXPECT_FALSE(nav.SamplePosition({-3, 0, -3}, 0.3f, hit));
}

TEST(NavAgentScene, ManyAgentsGrowTheCrowd) {
    World world;
    world.CreateObject("Floor")->AddComponent<NavMeshSurface>()->size = {20, 0, 20};
    NavSystem& nav = NavSystem::Of(world);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 70; ++i) {
        GameObject* o = world.CreateObject("A" + std::to_string(i));
        // Ten columns and seven rows, 2 m apart: x runs from -9 to 9 and z from -9 to 3, all
        // within a floor that reaches 10 m each way.
        o->transform().SetPosition({-9 + float(i % 10) * 2, 0, -9 + float(i / 10) * 2});
        agents.push_back(o->AddComponent<NavMeshAgent>());
        if (i == 0) nav.navMesh();  // the mesh exists before most agents arrive
    }
    // Each goal is the start mirrored through the origin. The coordinates are odd numbers, so even
    // the agents nearest the middle have about 2.8 m to walk, and all of them must be moving when
    // the speeds are checked.
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->SetDestination(-a->transform().position()));
    EXPECT_EQ(nav.placedAgentCount(), 70);
    world.StepFrames(30);
    for (NavMeshAgent* a : agents) EXPECT_GT(glm::length(a->velocity()), 0.1f);
}

}  // namespace
}  // namespace engine
