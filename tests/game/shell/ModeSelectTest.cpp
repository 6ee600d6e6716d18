// The menu's mode selector: exactly one group shown by the remote switches, later switches winning.
#include "game/shell/ModeSelect.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game {
namespace {

// Builds a hidden menu with three groups and registers a real configuration holder. A test sets
// the groups and switches, opens the menu, and reads back which groups are on.
class ModeSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The holder is never stepped: its fetch does not run, the switches are what the test sets.
        holder_ = world_.CreateObject("Config")->AddComponent<RemoteConfigurationSetting>();
        RemoteConfigurationSetting::SetInstance(holder_);
        menu_ = world_.CreateObject("Menu");
        // The menu is inactive before the selector is added, so nothing is decided until the
        // references are set and a test opens the menu.
        menu_->SetActive(false);
        for (int i = 0; i < 3; ++i)
            groups_[size_t(i)] = world_.CreateObject(kGroupNames[i], &menu_->transform());
        select_ = menu_->AddComponent<ModeSelect>();
        select_->Mousemode.Reset(groups_[0]);
        select_->MouseCatmode.Reset(groups_[1]);
        select_->CatMousemode.Reset(groups_[2]);
    }
    // The instance is static and outlives the test, while the holder dies with world_ after this
    // call. Left in place, it would be a dangling pointer for the next test.
    void TearDown() override { RemoteConfigurationSetting::SetInstance(nullptr); }

    void SetGroups(std::array<bool, 3> shown) {
        for (size_t i = 0; i < 3; ++i) groups_[i]->SetActive(shown[i]);
    }
    // Reads each group's own flag, so the answer does not depend on whether the parent menu is
    // open.
    std::array<bool, 3> Shown() const {
        return {groups_[0]->activeSelf(), groups_[1]->activeSelf(), groups_[2]->activeSelf()};
    }
    // Switched off first so that switching on is a real change even if the menu is already open;
    // otherwise a second call would not count as a new showing.
    void OpenMenu() {
        menu_->SetActive(false);
        menu_->SetActive(true);
    }

    static constexpr const char* kGroupNames[3] = {"Mousemode", "MouseCatmode", "CatMousemode"};
    engine::World world_;
    RemoteConfigurationSetting* holder_ = nullptr;
    engine::GameObject* menu_ = nullptr;
    std::array<engine::GameObject*, 3> groups_{};
    ModeSelect* select_ = nullptr;
};

TEST_F(ModeSelectTest, ShowsExactlyTheGroupOfTheLastTrueSwitch) {
    struct Case {
        bool mouse, mouseCat, catMouse;
        std::array<bool, 3> shown;
    };
    // Scene state before: all three shown, so "kept" is visible as all true.
    const std::vector<Case> cases = {
        {false, false, false, {true, true, true}},  // nothing true: scene state kept
        {true, false, false, {true, false, false}}, {false, true, false, {false, true, false}},
        {false, false, true, {false, false, true}}, {true, true, false, {false, true, false}},
        {true, false, true, {false, false, true}},  {false, true, true, {false, false, true}},
        {true, true, true, {false, false, true}},  // all three: only CatMousemode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mouse) + std::to_string(c.mouseCat) + std::to_string(c.catMouse));
        // Groups and holder are shared by all cases, so both are written in full every time. With
        // the first two switches true, for instance, the middle group alone must remain out of
        // three shown.
        SetGroups({true, true, true});
        holder_->MouseMode = c.mouse;
        holder_->MouseCatMode = c.mouseCat;
        holder_->CatMouseMode = c.catMouse;
        OpenMenu();
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(ModeSelectTest, WithoutTheConfigurationHolderTheGroupsKeepTheirSceneState) {
    RemoteConfigurationSetting::SetInstance(nullptr);
    // An unusual but recognisable state: a selector that fell back to showing the first group or
    // hiding all of them would change it.
    SetGroups({false, true, false});
    OpenMenu();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(ModeSelectTest, SwitchesThatArriveLaterCountTheNextTimeTheMenuOpens) {
    SetGroups({true, false, false});
    OpenMenu();
    holder_->MouseCatMode = true;
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, false, false})) << "decided only when shown";
    OpenMenu();
    EXPECT_EQ(Shown(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(ModeSelectTest, AMissingGroupIsSkippedAndTheOthersStillChange) {
    engine::LogCapture log;
    // Only the selector's reference is cleared; groups_[0] still points to the object, so Shown
    // can go on reading it.
    select_->Mousemode.Reset();
    SetGroups({true, true, true});
    holder_->CatMouseMode = true;
    OpenMenu();
    // The first group stays on because the selector can no longer reach it. The second is still
    // hidden and the third still shown, so the gap does not end the work early.
    EXPECT_EQ(Shown(), (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(log.Contains("a mode group is not set"));
}

}  // namespace
}  // namespace game
