// The shipped chef content as the game loads it: both chef scenes wire every scene reference of their
// manager, the opponent has its three looks, its voice and its reactions, and each of the menu's three
// mode line-ups carries the chef's three modes, each saving its "Env" and opening the loading panel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/ModalPanel.h"
#include "game/shell/GrannyHitRandomSound.h"
#include "tests/game/chef/ChefSceneFixture.h"

namespace ChefMouse::testing {
namespace {

// Run-time state and services, never scene data.
const std::set<std::string> kNotSceneData = {"mediation", "remoteConfig", "StageHolder", "level",
                                             // read by the car camera tuning, which no chef scene has yet
                                             "CarCameraObject",
                                             // the menu's screen; a play scene has none
                                             "HomeScreen"};

std::vector<std::string> UnsetReferences(const engine::Component& component) {
    std::vector<std::string> unset;
    for (const engine::FieldInfo& field : component.type().fields) {
        if (kNotSceneData.count(field.name)) continue;
        engine::Value v = field.get(component);
        bool missing = v.IsNull();
        if (v.IsArray()) {
            missing = v.AsArray().empty();
            for (const engine::Value& entry : v.AsArray()) missing = missing || entry.IsNull();
        }
        if (missing) unset.push_back(field.name);
    }
    return unset;
}

class ChefContentTest : public ChefSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChefContentTest, TheManagerTheOpponentAndTheCanvasAreWired) {
    GameManagerCheff& m = Load(GetParam());
    EXPECT_TRUE(m.isgamePlay);
    EXPECT_EQ(UnsetReferences(m), std::vector<std::string>{});
    ASSERT_EQ(m.TeacherModes.size(), 3u);
    EXPECT_TRUE(m.TeacherModes[0]->activeSelf());
    EXPECT_FALSE(m.TeacherModes[1]->activeSelf());
    EXPECT_FALSE(m.TeacherModes[2]->activeSelf());
    EXPECT_EQ(m.PromotionalPanels.size(), 8u);
    EXPECT_EQ(m.CatTex.size(), m.SkinsFlare.size());
    EXPECT_GT(m.totalHit, 0);
    for (const char* trigger : {"FireAttack", "ElectricShok", "Tornado", "Disco"})
        EXPECT_TRUE(m.grannyAnim->HasParameter(trigger)) << trigger;
    ASSERT_TRUE(game::GrannyHitRandomSound::instance);
    EXPECT_GE(game::GrannyHitRandomSound::instance->audioClips.size(), 6u);
    for (const auto& effect :
         {m.fireEffect, m.BeeParticles, m.BeeSounds, m.electricEffect, m.tornadoEffect, m.discoEffects})
        EXPECT_FALSE(effect->activeSelf()) << effect->name();
}

// Panels that open by themselves during play, while the mouse looks around with the pointer captured
// (the promotional offers, the feed reward, a skin station's panel, the rank-up, the shop the item
// table opens, the settings that Esc opens): each is the top panel that takes the pointer while it
// shows, so the desktop frees it.
TEST_P(ChefContentTest, PanelsThatOpenDuringPlayTakeThePointer) {
    Load(GetParam());
    std::vector<engine::ModalPanel*> scratch;
    ASSERT_EQ(engine::ModalPanel::Top(world(), scratch, true), nullptr) << "nothing waits at the start";
    for (const char* path : {"Canvas/Promotions/Promo1", "Canvas/FeedReward", "Canvas/MouseChangePanel",
                             "Canvas/RankedupPanel", "Canvas/ShopPanel", "Canvas/SettingsPanel"}) {
        SCOPED_TRACE(path);
        engine::GameObject& panel = Object(path);
        panel.SetActive(true);
        engine::ModalPanel* top = engine::ModalPanel::Top(world(), scratch, true);
        EXPECT_TRUE(top && &top->gameObject() == &panel);
        panel.SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(ChefScenes, ChefContentTest, ::testing::Values("Cheff n Mouse", "Cat Cheff Game"));

TEST_F(ChefSceneTest, EveryMenuLineUpCarriesTheChefsThreeModes) {
    struct Mode {
        const char* button;
        int env;
        const char* event;
    };
    const std::vector<Mode> modes = {{"RestaurantModeBtn", 0, "Selected_Mode_1"},
                                     {"ChefHomeModeBtn", 1, "Selected_Mode_2"},
                                     {"ChefOutdoorModeBtn", 2, nullptr}};
    for (const char* group : {"Mousemode", "MouseCatmode", "CatMousemode"}) {
        for (const Mode& mode : modes) {
            SCOPED_TRACE(std::string(group) + "/" + mode.button);
            world().analytics().Clear();
            prefs().SetInt("Env", 9);
            GameManagerCheff& m = Load(std::string(kMenuScene));
            EXPECT_FALSE(m.isgamePlay);
            const std::string groupPath = "Canvas/HomeScreen/ModeGroups/" + std::string(group);
            Object(groupPath).SetActive(true);
            ASSERT_TRUE(Object(groupPath + "/" + mode.button).GetComponent<engine::Button>()->Press());
            EXPECT_EQ(prefs().GetInt("Env"), mode.env);
            if (mode.event) {
                EXPECT_TRUE(world().analytics().Sent(mode.event));
            }
            EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
            EXPECT_FALSE(Shown("Canvas/HomeScreen"));
            EXPECT_TRUE(m.IsInvoking("LoadGamePlay"));
        }
    }
}

}  // namespace
}  // namespace ChefMouse::testing
