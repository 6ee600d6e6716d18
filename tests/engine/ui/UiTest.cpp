#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

TEST(Ui, ButtonPressesOnlyWhileInteractableEnabledAndActive) {
    LogCapture log;
    World world;
    Button* b = world.CreateObject("B")->AddComponent<Button>();
    int presses = 0;
    b->AddListener([&] { ++presses; });
    EXPECT_TRUE(b->Press());
    b->interactable = false;
    EXPECT_FALSE(b->Press());
    b->interactable = true;
    b->gameObject().SetActive(false);
    EXPECT_FALSE(b->Press());
    EXPECT_EQ(presses, 1);
}

TEST(Ui, FillAmountIsClamped) {
    World world;
    Image* i = world.CreateObject("I")->AddComponent<Image>();
    i->SetFillAmount(1.5f);
    EXPECT_EQ(i->fillAmount(), 1.0f);
    i->SetFillAmount(-1);
    EXPECT_EQ(i->fillAmount(), 0.0f);
    i->SetFillAmount(std::nanf(""));
    EXPECT_EQ(i->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace engine
