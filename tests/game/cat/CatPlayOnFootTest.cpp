// The shipped cat scenes played as a player plays them: no camera teleports, only the look input a
// mouse gives and the movement axes the keys hold. A small "player" turns the view towards what it
// wants under the crosshair (at most a hand's mouse speed a frame) and walks along the navigation
// mesh's path. It checks what a new player met: items beside and ahead of the cat are aimed at within
// a second or two from the default camera, a throw flies where the camera looks whether or not the aim
// rests on something, and every gem can be walked into and collected in every environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/CameraFollow.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/PlayerDetectionCat.h"

namespace GrannyCat::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMaxMousePerFrame = 25.0f;  // [Units: look units (pixels)] a brisk hand at 60 fps
constexpr int kAimFrames = 120;             // two seconds to put the crosshair on a target

const char* const kCatScenes[] = {"Cat Main GamePlay", "Cat Main GamePlay_OfficeEnv",
                                  "Cat Main GamePlay_OutdoorEnv"};

class CatPlayOnFoot : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        world = std::make_unique<engine::World>();
        ASSERT_TRUE(world->LoadBuildList(world->contentDir() / "scenes" / "build.json").ok);
        world->prefs().SetInt("FirstOpen", 1);
        world->prefs().SetInt("StartCut", 1);
    }

    void Load(int quest) {
        world->prefs().SetInt("Quest", quest);
        for (int env = 0; env < 3; ++env)  // the menu's environment button chose this scene
            if (std::string_view(kCatScenes[env]) == GetParam()) world->prefs().SetInt("Env", env);
        world->LoadScene(GetParam());
        ASSERT_EQ(world->activeSceneName(), GetParam());
        world->Advance(1.5f, kFrame);
        cat = world->FindObjectOfType<PlayerDetectionCat>();
        camera = engine::Camera::Main(*world);
        follow = world->FindObjectOfType<engine::CameraFollow>();
        ASSERT_TRUE(cat && camera && follow);
        // The first panels' buttons, as the player's first clicks do.
        for (int i = 0; i < 4; ++i) {
            std::vector<engine::Button*> buttons;
            world->FindObjectsOfType<engine::Button>(buttons);
            for (engine::Button* b : buttons)
                if (b->gameObject().name() == "NextBtn" && b->isActiveAndEnabled()) b->Press();
            world->Advance(0.2f, kFrame);
        }
    }

    engine::InputSystem& input() { return world->GetSystem<engine::InputSystem>(); }
    engine::GameObject* Find(const std::string& path) {
        engine::GameObject* o = world->FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }

    // One frame of mouse towards the point: the offset of its screen point from the crosshair.
    void LookTowards(const glm::vec3& point) {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        glm::vec2 offset = glm::vec2(screen) - camera->screenSize * 0.5f;
        if (screen.z < 0) offset = {kMaxMousePerFrame, 0};  // behind the camera: keep turning
        // About a degree of turn a look unit's 0.2 at this field of view: half the offset per frame.
        glm::vec2 move = offset * 0.5f;
        const float length = glm::length(move);
        if (length > kMaxMousePerFrame) move *= kMaxMousePerFrame / length;
        input().AddLook(move);
        world->Step(kFrame);
    }

    // Frames until `done` holds while the player steers the crosshair at `point`; -1 when it never did.
    template <typename Done>
    int AimUntil(const glm::vec3& point, Done done) {
        for (int frame = 0; frame < kAimFrames; ++frame) {
            if (done()) return frame;
            LookTowards(point);
        }
        return done() ? kAimFrames : -1;
    }

    bool Shown(const char* path) {
        engine::GameObject* o = world->FindPath(path);
        return o && o->activeInHierarchy();
    }

    // Walks the cat along the navigation mesh's path to the point, the keys held camera-relative. A
    // player who bumps into a corner steps sideways and sets off again.
    void WalkTo(const glm::vec3& goal, float seconds) {
        std::vector<glm::vec3> corners;
        size_t next = 0;
        const auto plan = [&] {
            engine::NavMeshPath path;
            corners.clear();
            if (engine::NavSystem::Of(*world).CalculatePath(cat->transform().position(), goal, path))
                corners = path.corners;
            corners.push_back(goal);
            next = 0;
        };
        plan();
        glm::vec3 lastCheck = cat->transform().position();
        float sidestep = 0, sinceCheck = 0;
        for (float t = 0; t < seconds && next < corners.size(); t += kFrame) {
            glm::vec3 to = corners[next] - cat->transform().position();
            to.y = 0;
            if (glm::length(to) < 0.15f) {
                ++next;
                continue;
            }
            glm::vec3 d = glm::normalize(to);
            if (sidestep > 0) {
                d = glm::vec3(d.z, 0, -d.x);
                sidestep -= kFrame;
                if (sidestep <= 0) plan();
            }
            const float yaw = glm::radians(follow->yaw);
            const glm::vec3 forward(std::sin(yaw), 0, std::cos(yaw)), right(forward.z, 0, -forward.x);
            input().Move(glm::dot(d, right), glm::dot(d, forward));
            world->Step(kFrame);
            if ((sinceCheck += kFrame) >= 0.5f) {
                if (glm::distance(lastCheck, cat->transform().position()) < 0.2f && sidestep <= 0)
                    sidestep = 0.4f;
                lastCheck = cat->transform().position();
                sinceCheck = 0;
            }
        }
        input().Move(0, 0);
        world->Step(kFrame);
    }

    std::unique_ptr<engine::World> world;
    PlayerDetectionCat* cat = nullptr;
    engine::Camera* camera = nullptr;
    engine::CameraFollow* follow = nullptr;
};

constexpr const char* kPick = "Canvas/PlayerControlls/Actions/PickBtn";
constexpr const char* kThrow = "Canvas/PlayerControlls/Actions/ThrowBtn";

// From the default camera at the start, an item on the row ahead and one lying beside the cat.
TEST_P(CatPlayOnFoot, ItemsAheadAndBesideTheCatAreAimedAtWithinTwoSeconds) {
    Load(0);
    const glm::vec3 catAt = cat->transform().position();
    engine::GameObject* beside = Find("Items/Pillow1");
    ASSERT_TRUE(beside);
    beside->transform().SetPosition(catAt +
                                    glm::vec3(-0.9f, beside->transform().position().y - catAt.y, 0.2f));
    for (const char* name : {"Items/Book1", "Items/Vase1", "Items/Pillow1"}) {
        SCOPED_TRACE(name);
        engine::GameObject* item = Find(name);
        ASSERT_TRUE(item);
        const int frames = AimUntil(item->transform().position(), [&] {
            return Shown(kPick) && cat->ItemPiked.Get() == &item->transform();
        });
        EXPECT_GE(frames, 0) << "never aimed at";
    }
}

// Held, the item flies along the view: to the point under the crosshair when the aim rests on
// something in reach, else along the camera's forward axis (the fallback point 100 m out).
TEST_P(CatPlayOnFoot, AThrowFliesWhereTheCameraLooks) {
    Load(0);
    engine::GameObject* granny = Find("Granny");
    ASSERT_TRUE(granny);
    struct Throw {
        const char* item;
        glm::vec2 look;  // after the pick
    };
    const Throw throws[] = {
        {"Items/Book1", {0, 0}},        // the floor ahead
        {"Items/Vase1", {300, -60}},    // turned right and down
        {"Items/Plate1", {-450, 150}},  // far left and level
        {"Items/Bottle1", {900, 400}},  // turned about and level, nothing within the reach below
    };
    int fallbacks = 0;
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.item);
        engine::GameObject* item = Find(t.item);
        ASSERT_TRUE(item);
        granny->transform().SetPosition(glm::vec3(60, 0, 60));  // out of the way
        ASSERT_GE(AimUntil(item->transform().position(),
                           [&] { return Shown(kPick) && cat->ItemPiked.Get() == &item->transform(); }),
                  0);
        ASSERT_TRUE(Find(kPick)->GetComponent<engine::Button>()->Press());
        world->Advance(0.8f, kFrame);
        input().AddLook(t.look);
        if (&t == &throws[3]) cat->detectRange = 1.0f;  // every wall of the room out of reach
        world->StepFrames(2, kFrame);
        const glm::vec3 start = item->transform().position();
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 forward = camera->transform().forward();
        const glm::vec3 aimed = cat->hitPoint;
        ASSERT_TRUE(Shown(kThrow));
        ASSERT_TRUE(Find(kThrow)->GetComponent<engine::Button>()->Press());
        world->StepFrames(6, kFrame);  // 0.1 s of flight at 30 m/s
        const glm::vec3 flown = item->transform().position() - start;
        ASSERT_GT(glm::length(flown), 0.2f);
        if (glm::dot(aimed, aimed) < 1e-10f) {
            ++fallbacks;
            EXPECT_GT(glm::dot(glm::normalize(flown), forward), 0.95f);
        } else {
            // The aimed point lies ahead on the crosshair's line, and the item heads for it.
            const glm::vec3 toAimed = aimed - eye;
            EXPECT_GT(glm::dot(toAimed, forward), 0.0f);
            EXPECT_LT(glm::length(glm::cross(toAimed, forward)), 0.05f);
            EXPECT_GT(glm::dot(glm::normalize(flown), glm::normalize(aimed - start)), 0.99f);
        }
        world->Advance(1.0f, kFrame);
    }
    EXPECT_GE(fallbacks, 1) << "one throw at nothing in reach";
}

// With nothing in reach, a throw from anywhere in the scene heads for the fallback point (100 m from
// the world origin along the camera's forward axis), which lies ahead in the view: never back toward
// the camera. The cat stands by items spread over the whole scene, turned a different way at each.
TEST_P(CatPlayOnFoot, AThrowAtNothingFliesAheadFromAcrossTheScene) {
    Load(0);
    engine::GameObject* granny = Find("Granny");
    engine::GameObject* items = Find("Items");
    ASSERT_TRUE(granny && items);
    engine::NavSystem& nav = engine::NavSystem::Of(*world);
    engine::NavMeshHit start;
    ASSERT_TRUE(nav.SamplePosition(cat->transform().position(), 2.0f, start));
    const float standHeight = cat->transform().position().y - start.position.y;
    const float reach = cat->detectRange;
    const std::vector<engine::Transform*> all = items->transform().children();
    ASSERT_GE(all.size(), 4u);
    // Every third item, from the first on, until five throws are made: spread over the scene.
    constexpr int kPlaces = 5;
    int thrown = 0;
    for (size_t i = 0; i < all.size() && thrown < kPlaces; i += 3) {
        const int place = thrown;
        engine::GameObject& item = all[i]->gameObject();
        SCOPED_TRACE(item.Path());
        engine::NavMeshHit by;
        if (!nav.SamplePosition(item.transform().position(), 2.0f, by)) continue;  // not by a walkable floor
        granny->transform().SetPosition(glm::vec3(60, 0, 60));                     // out of the way
        cat->transform().SetPosition(by.position + glm::vec3(0, standHeight, 0));
        world->StepFrames(2, kFrame);
        if (AimUntil(item.transform().position(),
                     [&] { return Shown(kPick) && cat->ItemPiked.Get() == &item.transform(); }) < 0)
            continue;  // out of the cat's reach from the floor (a high shelf)
        ASSERT_TRUE(Find(kPick)->GetComponent<engine::Button>()->Press());
        world->Advance(0.8f, kFrame);
        input().AddLook(glm::vec2(250.0f * float(place), 40.0f * float(place % 3) - 40.0f));
        cat->detectRange = 0.01f;  // nothing in reach under the crosshair
        world->StepFrames(2, kFrame);
        const glm::vec3 from = item.transform().position();
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 forward = camera->transform().forward();
        ASSERT_LT(glm::dot(cat->hitPoint, cat->hitPoint), 1e-10f) << "aimed at something";
        ASSERT_TRUE(Shown(kThrow));
        ASSERT_TRUE(Find(kThrow)->GetComponent<engine::Button>()->Press());
        world->StepFrames(6, kFrame);  // 0.1 s of flight
        cat->detectRange = reach;
        const glm::vec3 flown = item.transform().position() - from;
        ASSERT_GT(glm::length(flown), 0.2f);
        const glm::vec3 fallback = forward * 100.0f;
        EXPECT_GT(glm::dot(glm::normalize(flown), glm::normalize(fallback - from)), 0.99f);
        EXPECT_GT(glm::dot(glm::normalize(fallback - eye), forward), 0.7f)
            << "the fallback point is off the view";
        EXPECT_GT(glm::dot(glm::normalize(flown), forward), 0.7f) << "flew off the view";
        ++thrown;
        world->Advance(1.0f, kFrame);
    }
    EXPECT_GE(thrown, 3) << "throws from too few places";
}

// The first quest's loop: an item picked, the crosshair steered onto the granny, a throw that hits her.
TEST_P(CatPlayOnFoot, AnItemThrownAtTheGrannyUnderTheCrosshairHitsHer) {
    Load(0);
    engine::GameObject* granny = Find("Granny");
    engine::GameObject* item = Find("Items/Vase1");
    ASSERT_TRUE(granny && item);
    ASSERT_GE(AimUntil(item->transform().position(),
                       [&] { return Shown(kPick) && cat->ItemPiked.Get() == &item->transform(); }),
              0);
    ASSERT_TRUE(Find(kPick)->GetComponent<engine::Button>()->Press());
    world->Advance(0.8f, kFrame);
    // She wanders off once the first item is picked; a player follows her with the mouse.
    const auto onGranny = [&] {
        return cat->hit.collider && cat->hit.collider->gameObject().CompareTag("Granny");
    };
    ASSERT_GE(AimUntil(granny->transform().position() + glm::vec3(0, 0.9f, 0), onGranny), 0);
    engine::LogCapture log;
    ASSERT_TRUE(Find(kThrow)->GetComponent<engine::Button>()->Press());
    world->Advance(1.0f, kFrame);
    EXPECT_EQ(log.Count("Hit with granny"), 1);
}

// Every gem of the level group, walked into from the cat's start along the walkable paths.
TEST_P(CatPlayOnFoot, EveryGemIsCollectedByWalkingIntoIt) {
    Load(7);
    engine::GameObject* group = nullptr;
    for (const char* path : {"GameManager/GenerateLevels/LevelGem"}) group = world->FindPath(path);
    ASSERT_TRUE(group && group->activeInHierarchy());
    for (engine::Transform* gem : group->transform().children()) {
        SCOPED_TRACE(gem->gameObject().name());
        const int coins = world->prefs().GetInt("CatCoins");
        WalkTo(gem->position(), 40.0f);
        EXPECT_FALSE(gem->gameObject().activeSelf()) << "the cat ended at (" << cat->transform().position().x
                                                     << ", " << cat->transform().position().z << ")";
        EXPECT_EQ(world->prefs().GetInt("CatCoins"), coins + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, CatPlayOnFoot, ::testing::ValuesIn(kCatScenes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove_if(name.begin(), name.end(),
                                                       [](char c) { return !std::isalnum(c); }),
                                        name.end());
                             return name;
                         });

}  // namespace
}  // namespace GrannyCat::testing
