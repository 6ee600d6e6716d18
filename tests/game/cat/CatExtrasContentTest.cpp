// The side attractions' prefabs (content/prefabs/CatExtras) placed the way the cat scenes place them,
// in a bare room: they load without a warning, and each plays through its own buttons and contacts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/Baby.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/MoleGame.h"
#include "game/cat/MouseMachine.h"
#include "game/cat/PlayerDetectionCat.h"
#include "game/cat/SkillOffer.h"
#include "game/cat/TrafficManager.h"

namespace GrannyCat::testing {
namespace {

// Every test gets its own engine world, loaded from a room description that is written to a
// scratch content directory. The tests steer it from outside: they put the cat on a spot, press
// buttons by object path or call a component's method, let game time run in 1/60 s frames, then
// read active flags, animator states and positions. The paths used in the tests are the names in
// the room and in the prefabs, so a rename must be made on both sides. Setup must finish writing
// the directory before the world is created, and teardown must drop the world before the directory
// goes.
constexpr float kFrame = 1.0f / 60.0f;

// References between objects are written as hierarchy paths, such as "Granny/Model". The floor box
// is 0.1 high and centred at y -0.05, so its top is at y 0, and it reaches from -20 to 20 in x and
// z. The navigation surface covers the same area, so an attraction that needs walkable ground has
// to be placed within it. The granny starts at z 8, well away from the cat at z -4 and from the
// pads, and the tests below rely on that distance.
constexpr const char* kRoom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.2, -6], "components": [{"type": "Camera"}]},
  {"name": "Floor", "position": [0, -0.05, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [40, 0.1, 40]}},
    {"type": "NavMeshSurface", "fields": {"center": [0, 0.05, 0], "size": [40, 0, 40]}}]},
  {"name": "GameManager", "components": [{"type": "GameManagerCat", "fields": {
    "isgamePlay": true, "granny": "Granny", "EnvVideoPickups": "VideoPickups",
    "SpecialEffect": "SkillOffer/Panel", "grannyAnim": "Granny/Model",
    "BeeParticles": "Granny/SkillEffects/BeeParticles", "BeeSounds": "Granny/SkillEffects/BeeSounds",
    "fireEffect": "Granny/SkillEffects/FireEffect", "electricEffect": "Granny/SkillEffects/ElectricEffect",
    "EnvBar": "EnvBar/Bar"}}]},
  {"name": "Cat", "tag": "Player", "position": [0, 0.02, -4], "components": [
    {"type": "CharacterController", "fields": {"center": [0, 0.32, 0], "radius": 0.25, "height": 0.64}},
    {"type": "PlayerDetectionCat", "fields": {"punch": "Cat/BoxingGlove", "spawnPoint": "Cat/Muzzle",
      "yellowBall": "CatExtras/SkillBalls/YellowBall", "greenBall": "CatExtras/SkillBalls/GreenBall",
      "blueBall": "CatExtras/SkillBalls/BlueBall"}}],
   "children": [{"name": "Muzzle", "position": [0.2, 0.45, 0.4]}, {"prefab": "CatExtras/BoxingGlove"}]},
  {"name": "Granny", "tag": "Granny", "position": [0, 0, 8], "components": [
    {"type": "CapsuleCollider", "fields": {"center": [0, 0.85, 0], "radius": 0.35, "height": 1.7}},
    {"type": "NavMeshAgent", "fields": {"speed": 0.35}},
    {"type": "Granny", "fields": {"animator": "Granny/Model"}}],
   "children": [
    {"name": "Model", "components": [{"type": "Animator", "fields": {"controller": "anim/CatExtras/test_granny.json"}}]},
    {"prefab": "CatExtras/GrannyEffects"}]},
  {"prefab": "CatExtras/MoleBooth", "position": [6, 0, 0], "components": [
    {"type": "MoleGame", "fields": {"playPosition": [6, 0.02, 0], "exitPosition": [6, 0.02, -1]}}]},
  {"prefab": "CatExtras/MouseMachine", "position": [-15.5, 0, 0], "rotation": [0, 90, 0]},
  {"prefab": "CatExtras/Baby", "position": [10, 0, 10]},
  {"name": "VideoPickups", "children": [
    {"prefab": "CatExtras/GunPad", "name": "GunPad", "position": [-4, 0.05, -4]},
    {"prefab": "CatExtras/PunchPad", "name": "PunchPad", "position": [4, 0.05, -8]}]},
  {"prefab": "CatExtras/SkillOffer"},
  {"prefab": "CatExtras/EnvBar"},
  {"prefab": "CatExtras/Street", "position": [0, 0, 16.5]},
  {"prefab": "CatExtras/DecorCat", "name": "SofaCat", "position": [-8, 0.8, 6],
   "components": [{"type": "CatAnim", "fields": {"state": "Sleep"}}]}
]})";

// The granny's poses for the skills (the game's own granny controller belongs to the scenes).
constexpr const char* kGrannyController = R"({"name": "test_granny",
  "parameters": [{"name": "MoveSpeed", "type": "float"}, {"name": "AngryPointingGesture", "type": "trigger"},
                 {"name": "Attack", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}, {"name": "HitPunch"},
    {"name": "ElectricShok", "loop": true}, {"name": "BeesAttack", "loop": true}, {"name": "FireAttack", "loop": true}]}]})";

// Holds one world and one scratch directory per test. Googletest makes a new fixture object for
// each test, so only static state can pass from one test to the next.
class CatExtrasContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        // The counter is static and outlives the world. Without this reset, what the panel offers
        // would depend on which tests ran earlier in the same process.
        SpecialEffect::offerCounter = SpecialEffect::kMessageSkill;
        // The shipped content, with a scratch copy for the room and the test's controller.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run in parallel processes out of each
        // other's directories.
        content_ = std::filesystem::temp_directory_path() /
                   ("catextras-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, since creating a
        // symlink over an existing entry would throw.
        std::filesystem::remove_all(content_);
        std::filesystem::create_directories(content_);
        // These directories are only read, so links are enough and no assets are copied.
        for (const char* dir : {"prefabs", "audio", "textures"})
            std::filesystem::create_directory_symlink(std::filesystem::path(PRANK_CONTENT_DIR) / dir,
                                                      content_ / dir);
        std::filesystem::create_directories(content_ / "anim");
        // Copied, not linked, because the next step writes a file into this directory; through a
        // link that file would end up in the shipped content. Without the recursive option only
        // the files directly in the directory are copied, not its subdirectories.
        std::filesystem::copy(std::filesystem::path(PRANK_CONTENT_DIR) / "anim" / "CatExtras",
                              content_ / "anim" / "CatExtras");
        // The temporary streams close at the end of their statements, so both files are complete
        // on disk before the world reads them.
        std::ofstream(content_ / "anim" / "CatExtras" / "test_granny.json") << kGrannyController;
        std::ofstream(content_ / "room.json") << kRoom;
        engine::WorldOptions options;
        options.contentDir = content_;
        world_ = std::make_unique<engine::World>(std::move(options));
        engine::LoadStatus status = world_->LoadSceneFile(content_ / "room.json", "CatExtrasRoom");
        // A fatal failure here makes googletest skip the test body, while TearDown still runs and
        // removes the directory.
        ASSERT_TRUE(status.ok) << status.message;
        // Test bodies start one frame in, so a check on their first line already sees the state
        // after the first update.
        world_->Step(kFrame);
    }
    void TearDown() override {
        // The world goes first, so that nothing in it is still using the content directory when
        // the files are deleted.
        world_.reset();
        // Removing the tree deletes the symlinks themselves and does not follow them, so the
        // shipped prefabs, audio and textures stay.
        std::filesystem::remove_all(content_);
    }

    engine::World& world() { return *world_; }
    // A missing path is recorded as a failure and answered with a placeholder object, so the
    // reference is valid and the test can go on to report more. Because the failure is recorded
    // here, an EXPECT_FALSE(Active(...)) on a mistyped path cannot pass unnoticed.
    engine::GameObject& At(const std::string& path) {
        engine::GameObject* o = world_->FindPath(path);
        if (!o) {
            ADD_FAILURE() << "no object " << path;
            o = world_->CreateObject("<missing>");
        }
        return *o;
    }
    bool Active(const std::string& path) { return At(path).activeInHierarchy(); }
    // The fatal assertion only leaves this helper, not the calling test, so the test's later
    // checks still run after a failed press. A button that refuses the press is a failure too.
    void Press(const std::string& path) {
        auto* button = At(path).GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->Press()) << path;
    }
    void Run(float seconds) { world_->Advance(seconds, kFrame); }
    // Sets the position directly instead of using the movement controls, then gives the contacts
    // three frames to be noticed. Nothing between the old and the new place is touched on the way.
    void Walk(glm::vec3 to) {
        At("Cat").transform().SetPosition(to);
        world_->StepFrames(3, kFrame);
    }
    // Warnings and errors, but for the manager's HUD and sound references that the bare room leaves out.
    std::vector<std::string> Warnings() const {
        // A line is left out only when it starts with the manager's full message for one of the
        // listed fields, for instance "GameManagerCat: Tutorial is not set; step skipped". The
        // same gap reported by another component, or for another field, still counts.
        std::vector<std::string> lines;
        for (const engine::LogLine& l : engine::Log::Lines()) {
            bool roomsGap = false;
            for (const char* field :
                 {"Tutorial", "PlayerControlls", "CoinsCounter", "KeysCounter", "FootStepsAudioSource"})
                roomsGap |=
                    l.text.starts_with(std::string("GameManagerCat: ") + field + " is not set; step skipped");
            if (l.level >= engine::LogLevel::Warning && !roomsGap) lines.push_back(l.text);
        }
        return lines;
    }

    // Being a member, it exists before SetUp creates the world, so messages from loading the room
    // fall within its lifetime as well.
    engine::LogCapture log_;
    std::filesystem::path content_;
    std::unique_ptr<engine::World> world_;
};

TEST_F(CatExtrasContentTest, ThePrefabsLoadWiredAndQuiet) {
    // A second of play lets warnings from the first updates show up, not only those from loading.
    Run(1);
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
    auto* booth = At("MoleBooth").GetComponent<MoleGame>();
    ASSERT_NE(booth, nullptr);
    EXPECT_EQ(booth->Moles.size(), 4u);
    auto* machine = At("MouseMachine").GetComponent<MouseMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Mouse.size(), 3u);
    auto* panel = At("SkillOffer/Panel").GetComponent<SpecialEffect>();
    ASSERT_NE(panel, nullptr);
    // The picture, title, description and button lists must all have five entries; a shorter one
    // would leave a skill without its part.
    EXPECT_EQ(panel->skills.size(), 5u);
    EXPECT_EQ(panel->TitleTxt.size(), 5u);
    EXPECT_EQ(panel->DesTxt.size(), 5u);
    EXPECT_EQ(panel->Btns.size(), 5u);
    // The picture names are relative to the content directory, so they are looked up in the
    // scratch copy through its links.
    for (const std::string& picture : panel->skills)
        EXPECT_TRUE(std::filesystem::exists(content_ / picture)) << picture;
    auto* street = At("Street").GetComponent<TrafficManager>();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->TrafficLine1.size(), street->TrafficLine2.size());
    EXPECT_GE(street->TrafficLine1.size(), 2u);
    // The room only sets the CatAnim field to "Sleep"; this checks that it reached the animator as
    // the state "Cat_Sleep".
    EXPECT_TRUE(At("SofaCat").GetComponent<engine::Animator>()->IsInState("Cat_Sleep"));
}

TEST_F(CatExtrasContentTest, TheMoleBoothPlaysThroughItsButtons) {
    Walk({6, 0.02f, 0});
    ASSERT_TRUE(Active("MoleBooth/Canvas/PlayBtn"));
    Press("MoleBooth/Canvas/PlayBtn");
    EXPECT_TRUE(Active("MoleBooth/Canvas/Instructions"));
    Press("MoleBooth/Canvas/Instructions/StartBtn");
    EXPECT_TRUE(Active("MoleBooth/Canvas/InGame"));
    Run(0.5f);
    // Each comparison adds 0 or 1, so the sum is the number of moles standing more than 0.01 above
    // their hole's origin. Exactly one may be up half a second into the game.
    int raised = 0;
    for (int i = 1; i <= 4; ++i)
        raised += At("MoleBooth/Hole" + std::to_string(i) + "/Mole").transform().localPosition().y > 0.01f;
    EXPECT_EQ(raised, 1);
    // Together with the half second above this makes 45.5 s, just past the 45 s the booth's clock
    // starts from.
    Run(45);
    EXPECT_TRUE(Active("MoleBooth/Canvas/Success"));
    // Stepping three units away must close the result panel and also put the clock back to its
    // full time, ready for another round.
    Walk({6, 0.02f, -3});
    EXPECT_FALSE(Active("MoleBooth/Canvas/Success"));
    EXPECT_EQ(At("MoleBooth/Canvas/InGame/TimerTxt").GetComponent<engine::Text>()->text, "00:45");
}

TEST_F(CatExtrasContentTest, TheMouseMachinesMiceRunOutOfTheBox) {
    auto* machine = At("MouseMachine").GetComponent<MouseMachine>();
    // Called directly in place of a cat walking up to the machine; the cat stays at its starting
    // place throughout.
    machine->PlayBtnStatus(true);
    Press("MouseMachine/Canvas/PlayBtn");
    Press("MouseMachine/Canvas/Instructions/StartBtn");
    Run(1);
    for (int i = 1; i <= 3; ++i) {
        auto* mouse = At("MouseMachine/Mouse" + std::to_string(i)).GetComponent<Mouse>();
        EXPECT_TRUE(mouse->isMove) << i;
        // The machine stands at x -15.5 and is turned 90 degrees about y, so its front faces +X. A
        // mouse past -9.9 is more than 5.6 units in front of the machine's origin.
        EXPECT_GT(mouse->transform().position().x, -9.9f) << "out of the box, past its door";
    }
}

TEST_F(CatExtrasContentTest, TheGunPadsBeeBallReachesTheGranny) {
    // This is the GunPad's position in the room, so the contact with the pad is what opens the
    // panel.
    Walk({-4, 0.02f, -4});
    ASSERT_TRUE(Active("SkillOffer/Panel"));
    EXPECT_TRUE(Active("SkillOffer/Panel/ClaimBtn"));
    Press("SkillOffer/Panel/NoThanksBtn");
    EXPECT_FALSE(Active("SkillOffer/Panel"));

    auto* cat = At("Cat").GetComponent<PlayerDetectionCat>();
    // The reward is granted directly, since the offer was just declined. It must leave a ball
    // loaded before FireGun is called.
    cat->GrantReward(1);
    ASSERT_NE(cat->fireball.Get(), nullptr);
    cat->FireGun();
    // The cat at (-4, -4) and the granny at (0, 8) are about 12.6 units apart, so the ball has to
    // average roughly 15 units a second to arrive in this time.
    Run(0.8f);
    EXPECT_TRUE(Active("Granny/SkillEffects/BeeParticles"));
    EXPECT_TRUE(At("Granny/SkillEffects/BeeSounds").GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(At("Granny/Model").GetComponent<engine::Animator>()->IsInState("BeesAttack"));
}

TEST_F(CatExtrasContentTest, TheGlovePunchesAndHides) {
    auto* cat = At("Cat").GetComponent<PlayerDetectionCat>();
    cat->GrantReward(3);
    EXPECT_TRUE(Active("Cat/BoxingGlove"));
    cat->AttackPunchBtn();
    // The granny is far out of the glove's reach, so this is the path of a punch that hits
    // nothing.
    Run(0.5f);
    EXPECT_FALSE(Active("Cat/BoxingGlove"));
    EXPECT_TRUE(Active("VideoPickups")) << "a punch in the air gives the pads back";
}

TEST_F(CatExtrasContentTest, TheStreetFillsAndItsCatsArrive) {
    EXPECT_TRUE(Active("Street/Lane1/CarA1"));
    EXPECT_TRUE(Active("Street/Lane2/CarB1"));
    EXPECT_FALSE(Active("Street/CatRow/Cat1"));
    Run(9);
    EXPECT_TRUE(Active("Street/CatRow/Cat1")) << "the street's timeline starts the row";
    // Nineteen seconds in total by now, by which time the fifth car of the first lane and the last
    // cat checked must be out.
    Run(10);
    EXPECT_TRUE(Active("Street/Lane1/CarA5"));
    EXPECT_TRUE(Active("Street/CatRow/Cat5"));
}

TEST_F(CatExtrasContentTest, TheBabyWandersAndTheEnvironmentBarToggles) {
    const glm::vec3 start = At("Baby").transform().position();
    Run(8);
    // Measures the straight line from the start, not the length of the path walked.
    EXPECT_GT(glm::distance(At("Baby").transform().position(), start), 0.2f);
    Press("EnvBar/ToggleBtn");
    EXPECT_TRUE(Active("EnvBar/Bar"));
    Press("EnvBar/ToggleBtn");
    EXPECT_FALSE(Active("EnvBar/Bar"));
}

}  // namespace
}  // namespace GrannyCat::testing
