// The shipped content as the game loads it: every scene of the build list loads through the game's
// registry and plays its first 2 s without a warning or an error; each cat scene has a walkable mesh
// that takes the granny to the cat, a complete HUD, a granny and a cat wired up, and level groups that
// can complete their quests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "game/GameRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/Granny.h"
#include "game/cat/ItemCat.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/shell/GrannyHitRandomSound.h"

namespace GrannyCat::testing {
namespace {

// Every run in these tests steps by this fixed amount instead of real time, so results don't
// depend on the speed of the machine. At this step the 2 s clean run is about 120 frames.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCleanSeconds = 2.0f;  // [Units: s] the start of play that must log nothing

struct CatScene {
    std::string_view name;
    std::string_view levelFolder;
};

// Order counts here: entry i must be the scene at index 2 + i of the build list, so the first one
// sits at index 2, after Startup and MainMenu.
constexpr CatScene kCatScenes[] = {
    {"Cat Main GamePlay", "LevelsHome"},
    {"Cat Main GamePlay_OfficeEnv", "LevelsOffice"},
    {"Cat Main GamePlay_OutdoorEnv", "LevelsOutdoor"},
};

// Scene references of the playable manager: the HUD, the panels, its sound sources and the scene's
// actors. Every one must be set in each cat scene.
constexpr std::string_view kPlayableManagerFields[] = {
    "granny",           "tutorialShow",
    "CoinsCounter",     "KeysCounter",
    "GemsParticles",    "KeyParticle",
    "LevelTxt",         "LevelFillBar",
    "MissionStatement", "TargetsTxt",
    "achivedIcon",      "LevelUp",
    "QuestUnlocked",    "SurvivalTxt",
    "SetingAnim",       "PlayerControlls",
    "Tutorial",         "FailPanel",
    "HitPanel",         "LoadingPanel",
    "fillBar",          "NetworkPanel",
    "intyerMsg",        "EnvVideoPickups",
    "catMat",           "FootStepsAudioSource",
    "BtnAudioSource",   "ItemAudioSource",
    "gemSound",         "keySound",
    "BtnSound",         "catVocal",
    "catJump",          "ItemDrop",
    "CatPunch",         "CatDie",
    "punchSound",
};

// These strings are looked up in the component's field table, so each must match the registered
// spelling exactly, odd ones included. The list is shorter than the playable one because the same
// manager class also runs the menu scene, where the HUD and actor references aren't required.
constexpr std::string_view kMenuManagerFields[] = {
    "HomeScreen",   "PlayerControlls", "ModeLock1", "ModeLock2",    "ModePlayBtn1",
    "ModePlauBtn2", "LoadingPanel",    "fillBar",   "NetworkPanel", "BtnAudioSource",
};

// The cat's camera isn't in this list; the wiring test checks it separately.
constexpr std::string_view kCatFields[] = {
    "catAnim",   "grandma",     "ItemPikPos", "ItemPikBtn", "SpecialPikBtn", "ItemThrowBtn",
    "Grab_Hand", "Attack_Hand", "gun_Hand",   "Punch_Hand", "Crosshair",     "CatFoot",
    "CatBody",   "Fire_gun",    "GunBtn",     "PunchBtn",   "punch",         "spawnPoint",
};

// Returns the texts instead of a count, so comparing the result with an empty vector prints the
// offending lines when a test fails.
std::vector<std::string> WarningsAndErrors() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::Lines())
        if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    return out;
}

// The fields of `component` in `names` that read as unset.
std::vector<std::string> UnsetFields(const engine::Component& component,
                                     std::span<const std::string_view> names) {
    std::vector<std::string> unset;
    for (std::string_view name : names) {
        const engine::FieldInfo* field = component.type().FindField(name);
        // A name the type doesn't register counts as unset too, so renaming a field makes the test
        // fail instead of quietly dropping the check. The null test has to come first because the
        // second half calls through the pointer.
        if (!field || field->get(component).IsNull()) unset.emplace_back(name);
    }
    return unset;
}

// A world on the shipped content with the game's build list, as the executable makes it.
std::unique_ptr<engine::World> ContentWorld() {
    // Runs for each world made, many times in one process, so registration has to tolerate being
    // repeated. It comes before any scene is loaded through the registry.
    game::RegisterGameComponents();
    auto world = std::make_unique<engine::World>();
    engine::LoadStatus status = world->LoadBuildList(world->contentDir() / "scenes" / "build.json");
    // An ASSERT can't be used in a function that returns a value, so a failed load is recorded
    // here and the caller still receives the world.
    EXPECT_TRUE(status.ok) << status.message;
    return world;
}

TEST(SceneContent, BuildListOrdersTheGameScenes) {
    auto world = ContentWorld();
    const auto& scenes = world->buildList();
    // Six is Startup, MainMenu, the three cat scenes and Demo. The check is fatal because the
    // lines below index up to 4 without looking at the size again.
    ASSERT_GE(scenes.size(), 6u);
    EXPECT_EQ(scenes[0].name, "Startup");
    EXPECT_EQ(scenes[1].name, "MainMenu");
    for (size_t i = 0; i < std::size(kCatScenes); ++i) EXPECT_EQ(scenes[2 + i].name, kCatScenes[i].name);
    // Only the last place is fixed for Demo, so further scenes may stand between the cat scenes
    // and it.
    EXPECT_EQ(scenes.back().name, "Demo");
}

// The saved progress a scene starts from: a first run, and a player who has seen the opening cut
// scenes and the tutorials of both games.
struct StartingStore {
    std::string_view name;
    int firstOpen;
    int startCut;
    int chefCutScene;
    int chefTutorial;
};

// The cat scene fixture picks the returning player by index 1, so keep the order when adding a
// store.
constexpr StartingStore kStores[] = {{"first run", 0, 0, 0, 0}, {"returning player", 1, 1, 1, 1}};

// Writes all four keys even when they are 0, so a first run doesn't depend on what the preferences
// held. Call it before LoadScene, so that the scene starts from these values.
void Prepare(engine::World& world, const StartingStore& store) {
    world.prefs().SetInt("FirstOpen", store.firstOpen);
    world.prefs().SetInt("StartCut", store.startCut);
    world.prefs().SetInt("cutscene", store.chefCutScene);
    world.prefs().SetInt("newtutorial", store.chefTutorial);
}

TEST(SceneContent, EverySceneLoadsAndPlaysItsFirstSecondsCleanly) {
    const size_t count = ContentWorld()->buildList().size();
    for (const StartingStore& store : kStores) {
        for (size_t i = 0; i < count; ++i) {
            // A fresh world per scene: nothing carried over from the previous one's play.
            auto world = ContentWorld();
            const std::string name = world->buildList()[i].name;
            SCOPED_TRACE(name + ", " + std::string(store.name));
            // Created before the scene is loaded and alive until the check at the end of the pass,
            // so messages from loading count as well as those from play.
            engine::LogCapture log;
            Prepare(*world, store);
            world->LoadScene(int(i));
            // Checked before time advances, so it tells whether the index led to the right scene,
            // whatever play does afterwards.
            EXPECT_EQ(world->activeSceneName(), name);
            world->Advance(kCleanSeconds, kFrame);
            EXPECT_EQ(WarningsAndErrors(), std::vector<std::string>{});
        }
    }
}

// Each test gets its own world with one cat scene loaded. The three raw pointers refer to
// components of that scene, so a test that loads another scene must look them up again.
class CatSceneContent : public ::testing::TestWithParam<CatScene> {
protected:
    void SetUp() override {
        world = ContentWorld();
        // A returning player: the cut scene shows the cat and the granny at once.
        Prepare(*world, kStores[1]);
        world->LoadScene(std::string(GetParam().name));
        world->StepFrames(2, kFrame);
        manager = world->FindObjectOfType<GameManagerCat>();
        cat = world->FindObjectOfType<PlayerDetectionCat>();
        granny = world->FindObjectOfType<Granny>();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // these pointers without checking them.
        ASSERT_TRUE(manager && cat && granny);
    }

    std::unique_ptr<engine::World> world;
    GameManagerCat* manager = nullptr;
    PlayerDetectionCat* cat = nullptr;
    Granny* granny = nullptr;
};

TEST_P(CatSceneContent, TheGrannyCanWalkToTheCat) {
    engine::NavSystem& nav = engine::NavSystem::Of(*world);
    EXPECT_FALSE(nav.navMesh().IsEmpty());
    engine::NavMeshPath path;
    ASSERT_TRUE(nav.CalculatePath(granny->transform().position(), cat->transform().position(), path));
    // A returned path isn't enough by itself: one that stops short of the cat must fail too, so
    // the status is compared as well.
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
}

TEST_P(CatSceneContent, ManagerCatAndGrannyAreWiredUp) {
    EXPECT_TRUE(manager->isgamePlay);
    EXPECT_EQ(UnsetFields(*manager, kPlayableManagerFields), std::vector<std::string>{});
    // UnsetFields only reports null fields, so list sizes and the entries inside the lists are
    // checked by hand.
    ASSERT_EQ(manager->PromotionalPanels.size(), 8u);
    for (const auto& panel : manager->PromotionalPanels) EXPECT_TRUE(panel);
    EXPECT_GE(manager->ItenGrab.size(), 1u);
    EXPECT_FALSE(manager->CatTex.empty());

    EXPECT_EQ(UnsetFields(*cat, kCatFields), std::vector<std::string>{});
    EXPECT_TRUE(cat->gameObject().CompareTag("Player"));
    EXPECT_TRUE(cat->cam);

    EXPECT_TRUE(granny->gameObject().CompareTag("Granny"));
    EXPECT_TRUE(granny->agent);
    EXPECT_FALSE(granny->bats.empty());
    ASSERT_TRUE(granny->animator);
    for (std::string_view param : {"MoveSpeed", "AngryPointingGesture", "Attack"})
        EXPECT_TRUE(granny->animator->HasParameter(param)) << param;
    const auto& layers = granny->animator->controller()->layers;
    // Fatal, because the state lookups below read layer 0.
    ASSERT_FALSE(layers.empty());
    // FindState gives a negative index for an unknown state. The spellings must match the
    // controller; the last three are the states the skill effects put the granny in.
    for (std::string_view state : {"HitPunch", "ElectricShok", "BeesAttack", "FireAttack"})
        EXPECT_GE(layers[0].FindState(state), 0) << state;
    ASSERT_TRUE(game::GrannyHitRandomSound::instance);
    EXPECT_GE(game::GrannyHitRandomSound::instance->audioClips.size(), 6u);
    for (const auto& clip : game::GrannyHitRandomSound::instance->audioClips) EXPECT_TRUE(clip);
}

TEST_P(CatSceneContent, ItemsOfEveryKindLieReady) {
    int items = 0, breakable = 0, darts = 0, footballs = 0, balls = 0, special = 0;
    // One item can add to several tallies: a football tagged Ball raises both the football and the
    // ball count.
    world->ForEachObject([&](engine::GameObject& o) {
        ItemCat* item = o.GetComponent<ItemCat>();
        if (!item) return;
        ++items;
        EXPECT_TRUE(o.CompareTag("Item") || o.CompareTag("Ball")) << o.Path();
        if (item->ItemPieces) {
            ++breakable;
            EXPECT_FALSE(item->ItemPieces->gameObject().activeSelf()) << o.Path();
            // A failed ASSERT inside the lambda leaves only this call, so the walk goes on to the
            // next object, but this item is then missing from the dart, football, ball and special
            // counts.
            ASSERT_GT(o.transform().childCount(), 0) << o.Path();
            EXPECT_NE(o.transform().GetChild(0), item->ItemPieces.Get())
                << o.Path() << ": the model comes first";
        }
        darts += item->isDart;
        footballs += item->isFootball;
        balls += o.CompareTag("Ball");
        special += item->isSpecial;
    });
    EXPECT_GE(items, 12);
    // Quests 1 and 5 break 3 and 5 items in one visit, and quest 0's throw may break one more.
    EXPECT_GE(breakable, 9);
    // The dart, the football and the special item must each exist exactly once, so a second one in
    // a scene fails, while the other counts are lower limits.
    EXPECT_EQ(darts, 1);
    EXPECT_EQ(footballs, 1);
    EXPECT_GE(balls, 2);
    EXPECT_EQ(special, 1);
    EXPECT_TRUE(world->FindWithTag("Baloons"));
}

TEST_P(CatSceneContent, LevelGroupsHoldWhatTheirQuestsNeed) {
    const std::string folder(GetParam().levelFolder);
    engine::GameObject* gems = world->Instantiate(folder + "/LevelGem");
    ASSERT_TRUE(gems);
    int triggers = 0;
    for (int i = 0; i < gems->transform().childCount(); ++i) {
        engine::GameObject& gem = gems->transform().GetChild(i)->gameObject();
        engine::Collider* volume = gem.GetComponent<engine::Collider>();
        // Adds 1 only if the child has the tag, a collider and the trigger flag; the collider is
        // tested for null before its flag is read. Only direct children are looked at, so a gem
        // nested deeper doesn't count.
        triggers += gem.CompareTag("Gem") && volume && volume->isTrigger;
    }
    EXPECT_GE(triggers, 8) << "quest 7 needs eight gems";

    engine::GameObject* keys = world->Instantiate(folder + "/LevelKeys");
    ASSERT_TRUE(keys);
    engine::GameObject* key = nullptr;
    engine::GameObject* chest = nullptr;
    // There is no early exit, so if two children share a tag the later one is used, and a missing
    // one leaves its pointer null for the check below.
    for (int i = 0; i < keys->transform().childCount(); ++i) {
        engine::GameObject& o = keys->transform().GetChild(i)->gameObject();
        if (o.CompareTag("Key")) key = &o;
        if (o.CompareTag("ChestBox")) chest = &o;
    }
    ASSERT_TRUE(key && chest);
    ASSERT_GT(chest->transform().childCount(), 0);
    // The animator must sit on the chest's first child, so the order of the children in the group
    // matters.
    engine::Animator* lid = chest->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(lid);
    EXPECT_TRUE(lid->HasParameter("openChest"));
}

INSTANTIATE_TEST_SUITE_P(Environments, CatSceneContent, ::testing::ValuesIn(kCatScenes),
                         [](const ::testing::TestParamInfo<CatScene>& info) {
                             // gtest allows only letters, digits and underscores in these
                             // suffixes, and they must be unique. The scene names contain spaces,
                             // so the folder is used, giving names that end in /LevelsHome.
                             return std::string(info.param.levelFolder);
                         });

TEST(SceneContent, MenuManagerHasItsMenuFields) {
    auto world = ContentWorld();
    world->LoadScene("MainMenu");
    world->StepFrames(2, kFrame);
    GameManagerCat* manager = world->FindObjectOfType<GameManagerCat>();
    ASSERT_TRUE(manager);
    // This flag separates the two uses of the manager class: it is true in the cat scenes and
    // false here.
    EXPECT_FALSE(manager->isgamePlay);
    EXPECT_EQ(UnsetFields(*manager, kMenuManagerFields), std::vector<std::string>{});
}

}  // namespace
}  // namespace GrannyCat::testing
