// The loading screens: the bar's 5 s at any frame rate and its single scene load, the overlay that runs
// again each time it is shown, and the picture cycle of a loading screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/shell/FakeLoadingScene.h"
#include "game/shell/FakeLoadingScreen.h"
#include "game/shell/LoadingImageChanger.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A world whose build list holds two one-object scenes, "First" and "Next".
class LoadingWorld : public ::testing::Test {
protected:
    // The frame rate test calls this itself once per frame time, on top of the framework's own
    // call, so it must be repeatable: the scene files are written over and the assignment to
    // world_ destroys the world that was there.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id go into the folder name, so two tests or two test
        // processes running at the same time do not write to or delete each other's scenes.
        content_ = fs::temp_directory_path() /
                   ("shell-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::create_directories(content_ / "scenes");
        for (const char* name : {"First", "Next"})
            std::ofstream(content_ / "scenes" / (std::string(name) + ".json"))
                << R"({"objects": [{"name": ")" << name << R"(Root"}]})";
        engine::WorldOptions options;
        // The paths in the build list, such as "scenes/First.json", are relative to this folder.
        options.contentDir = content_;
        world_ = std::make_unique<engine::World>(std::move(options));
        world_->SetBuildList({{"First", "scenes/First.json"}, {"Next", "scenes/Next.json"}});
        world_->LoadScene("First");
    }
    // The world goes before the folder it was given as its content. A second call finds a null
    // world_ and no folder, and both steps then do nothing, which the frame rate test relies on.
    void TearDown() override {
        world_.reset();
        fs::remove_all(content_);
    }

    // A splash with its bar and text; kept through loads so it can be watched after its own load.
    FakeLoadingScene& MakeSplash(const std::string& target = "Next") {
        engine::GameObject* root = world_->CreateObject("Splash");
        root->SetActive(false);  // fields first, like a scene file
        // Without this the load of "Next" would destroy the splash with its children, and bar_,
        // text_ and the returned reference would dangle when the tests read them afterwards.
        world_->DontDestroyOnLoad(root);
        bar_ = world_->CreateObject("Bar", &root->transform())->AddComponent<engine::Image>();
        text_ = world_->CreateObject("Text", &root->transform())->AddComponent<engine::Text>();
        auto* splash = root->AddComponent<FakeLoadingScene>();
        splash->filBar.Reset(bar_);
        splash->LoadingText.Reset(text_);
        splash->sceneName = target;
        // Activated last, when both references and the target are in place, so code that runs on
        // showing finds them set.
        root->SetActive(true);
        return *splash;
    }

    engine::World& world() { return *world_; }
    fs::path content_;
    std::unique_ptr<engine::World> world_;
    // The world owns the objects behind bar_ and text_. MakeSplash and MakeOverlay set them anew,
    // and they hold only as long as that world and those objects live.
    engine::Image* bar_ = nullptr;
    engine::Text* text_ = nullptr;
};

TEST_F(LoadingWorld, SplashFillsInFiveSecondsAtAnyFrameRateAndLoadsInTheFrameItIsFull) {
    // The last two are coarse frames that overshoot: at 0.3 s, 16 frames make 4.8 s and the 17th
    // makes 5.1 s, so the load is due in the 17th.
    for (const float dt : {1.0f / 30, 1.0f / 50, 1.0f / 60, 1.0f / 144, 0.1f, 0.3f}) {
        SCOPED_TRACE("frame time " + std::to_string(dt));
        // Each frame time needs a new world, because the last pass ended in "Next" with a splash
        // that survives loads.
        SetUp();
        MakeSplash();
        const double begin = world().time().time;
        std::vector<std::string> texts;
        // The limit of 10 s ends the loop if the load never comes, so the scene check below fails
        // instead of the test hanging.
        while (world().activeSceneName() == "First" && world().time().time - begin < 10) {
            // Read before the step: as long as "First" is still active the bar must be short of
            // full. A bar that filled in one frame and loaded in the following one would fail
            // here.
            EXPECT_LT(bar_->fillAmount(), 1.0f) << "the bar was full a frame before the load";
            world().Step(dt);
            texts.push_back(text_->text);
        }
        const double took = world().time().time - begin;
        EXPECT_EQ(world().activeSceneName(), "Next");
        // The small slack absorbs the rounding of many added frame times; the upper bound below
        // allows less than one frame of lateness, for example 5.1 s against 5.3 s at 0.3 s a
        // frame.
        EXPECT_GE(took, 5.0 - 1e-6);
        EXPECT_LT(took, 5.0 + dt);
        EXPECT_EQ(bar_->fillAmount(), 1.0f);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), "100%");
        // A whole number from 0 to 100 without a leading zero: "7%" matches, "07%" and "101%" do
        // not.
        const std::regex percent("(0|[1-9][0-9]?|100)%");
        // Starts below zero so that a first text of "0%" passes the comparison.
        int last = -1;
        for (const std::string& t : texts) {
            // This has to stop the test on a mismatch, since stoi throws on a text without a
            // number. On a match stoi stops at the percent sign, so "42%" gives 42.
            ASSERT_TRUE(std::regex_match(t, percent)) << t;
            const int value = std::stoi(t);
            EXPECT_GE(value, last) << "the count went back";
            last = value;
        }
        TearDown();
    }
}

TEST_F(LoadingWorld, SplashRequestsItsSceneOnceInItsLifetime) {
    FakeLoadingScene& splash = MakeSplash();
    world().Advance(5.1f);
    ASSERT_EQ(world().activeSceneName(), "Next");
    EXPECT_TRUE(splash.oneTime);
    // Back to the first scene by hand: the full bar does not load again, not even when shown again.
    world().LoadScene("First");
    // One second with the bar still full: a splash that asked for its scene in every full frame
    // would leave "First" here.
    world().Advance(1);
    EXPECT_EQ(world().activeSceneName(), "First");
    splash.gameObject().SetActive(false);
    splash.gameObject().SetActive(true);
    EXPECT_EQ(bar_->fillAmount(), 0.0f) << "showing it again empties the bar";
    // 6 s is longer than the 5 s fill, so the bar gets full a second time. The scene must stay
    // "First" even then, unlike the overlay, which does its work again after being hidden.
    world().Advance(6);
    EXPECT_EQ(bar_->fillAmount(), 1.0f);
    EXPECT_EQ(text_->text, "100%");
    EXPECT_EQ(world().activeSceneName(), "First");
}

TEST_F(LoadingWorld, SplashStandsStillWhileTheGameIsPaused) {
    FakeLoadingScene& splash = MakeSplash();
    // 2 s of the 5 s are used up here, and the rest is left for after the pause.
    world().Advance(2);
    const float before = bar_->fillAmount();
    world().time().timeScale = 0;
    world().Advance(10);
    // Compared exactly, because a paused frame must add nothing at all, not merely little.
    EXPECT_EQ(bar_->fillAmount(), before);
    EXPECT_EQ(world().activeSceneName(), "First");
    splash.TimeScaleOn();
    EXPECT_EQ(world().time().timeScale, 1.0f);
    // 2 s before the pause and 3.05 s after it make 5.05 s, just past the fill time, so the pause
    // neither counts towards the fill nor resets it.
    world().Advance(3.05f);
    EXPECT_EQ(world().activeSceneName(), "Next");
}

TEST_F(LoadingWorld, SplashWithoutItsBarStillLoads) {
    engine::LogCapture log;
    // The object is active from the start, so the target is set after the component is added but
    // before the first frame. The text is left unset as well as the bar.
    auto* splash = world().CreateObject("Bare")->AddComponent<FakeLoadingScene>();
    splash->sceneName = "Next";
    world().Advance(5.05f);
    EXPECT_EQ(world().activeSceneName(), "Next");
    EXPECT_TRUE(log.Contains("filBar is not set"));
}

// The overlay over a scene, revealing `Screen` when full.
class OverlayTest : public LoadingWorld {
protected:
    // Builds the overlay and the menu as siblings under the canvas, so hiding the overlay does not
    // hide the menu it reveals. Without a screen, menu_ stays null and must not be read.
    FakeLoadingScreen& MakeOverlay(bool withScreen = true) {
        engine::GameObject* canvas = world().CreateObject("Canvas");
        engine::GameObject* overlay = world().CreateObject("Loading", &canvas->transform());
        overlay->SetActive(false);
        bar_ = world().CreateObject("Bar", &overlay->transform())->AddComponent<engine::Image>();
        text_ = world().CreateObject("Text", &overlay->transform())->AddComponent<engine::Text>();
        auto* screen = overlay->AddComponent<FakeLoadingScreen>();
        screen->filBar.Reset(bar_);
        screen->LoadingText.Reset(text_);
        if (withScreen) {
            menu_ = world().CreateObject("Menu", &canvas->transform());
            // Hidden first, so that finding it active later proves that the overlay turned it on.
            menu_->SetActive(false);
            screen->Screen.Reset(menu_);
        }
        overlay->SetActive(true);
        return *screen;
    }
    engine::GameObject* menu_ = nullptr;
};

TEST_F(OverlayTest, RevealsTheScreenWhenFullAndRunsAgainWhenShownAgain) {
    FakeLoadingScreen& overlay = MakeOverlay();
    // The second pass has no setup of its own: it runs on the showing started by the last lines of
    // the first pass.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        world().Advance(4.9f);
        EXPECT_TRUE(overlay.gameObject().activeSelf());
        EXPECT_FALSE(menu_->activeSelf());
        // 4.9 s of 5 s is 0.98. The next 0.2 s brings the total to 5.1 s, past the point where the
        // bar is full.
        EXPECT_NEAR(bar_->fillAmount(), 0.98f, 0.01f);
        world().Advance(0.2f);
        EXPECT_FALSE(overlay.gameObject().activeSelf()) << "the overlay hides itself";
        EXPECT_TRUE(menu_->activeSelf()) << "and reveals the screen";
        EXPECT_FALSE(overlay.oneTime) << "hiding clears oneTime";
        EXPECT_EQ(text_->text, "100%");
        // The game hides the screen and shows the overlay again.
        menu_->SetActive(false);
        overlay.gameObject().SetActive(true);
        // Checked without a frame in between, so showing the overlay must itself empty the bar
        // rather than leave that to its next update.
        EXPECT_EQ(bar_->fillAmount(), 0.0f);
    }
    EXPECT_EQ(world().activeSceneName(), "First") << "the overlay never loads a scene";
}

TEST_F(OverlayTest, UnpausesTheGameWhileItFills) {
    world().time().timeScale = 0;
    FakeLoadingScreen& overlay = MakeOverlay();
    // No frame has run yet, so it is the showing of the overlay that restores the time scale.
    EXPECT_EQ(world().time().timeScale, 1.0f);
    world().Advance(1);
    world().time().timeScale = 0;  // paused behind the overlay
    // A single frame must be enough to undo a pause that was set while the overlay was already
    // open.
    world().Advance(1.0f / 60);
    EXPECT_EQ(world().time().timeScale, 1.0f);
    // 1 s before the pause and 4.5 s now make 5.5 s, so the bar gets full whether or not the
    // paused frame counted.
    world().Advance(4.5f);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
}

TEST_F(OverlayTest, WithoutAScreenOnlyHidesItself) {
    FakeLoadingScreen& overlay = MakeOverlay(false);
    world().Advance(5.05f);
    EXPECT_FALSE(overlay.gameObject().activeSelf());
    // The overlay must switch off its own object and not the canvas, which may hold other things.
    EXPECT_TRUE(world().FindPath("Canvas")->activeSelf());
}

// The picture cycle, sampled at 60 frames a second.
class PictureCycleTest : public LoadingWorld {
protected:
    LoadingImageChanger& MakeChanger(std::vector<std::string> sprites) {
        engine::GameObject* object = world().CreateObject("LoadingScreen");
        object->SetActive(false);
        image_ = object->AddComponent<engine::Image>();
        // The first picture of the list is also the one on show at the start, so the first change
        // goes to the second picture. This line must come before the list is moved into the
        // component, which leaves it unspecified.
        image_->sprite = sprites.empty() ? "textures/scene.png" : sprites.front();
        auto* changer = object->AddComponent<LoadingImageChanger>();
        changer->loadingImage.Reset(image_);
        changer->loadingSprites = std::move(sprites);
        object->SetActive(true);
        return *changer;
    }
    // Alpha and picture after `seconds` more of the game.
    float AlphaAfter(float seconds) {
        world().Advance(seconds);
        return image_->color.a;
    }
    engine::Image* image_ = nullptr;
};

TEST_F(PictureCycleTest, OnePictureFadesOutAndInEveryFourSeconds) {
    MakeChanger({"textures/only.png"});
    struct Sample {
        float at;  // [Units: s] since the screen opened
        float alpha;
    };
    // Out in 1 s, in in 1 s, shown 2 s; again.
    const std::vector<Sample> samples = {{0.5f, 0.5f}, {1.2f, 0.2f}, {1.5f, 0.5f}, {2.5f, 1.0f}, {3.9f, 1.0f},
                                         {4.5f, 0.5f}, {5.5f, 0.5f}, {7.0f, 1.0f}, {8.5f, 0.5f}};
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        // Sample times count from the opening, so the time already passed is taken off. One frame
        // at 60 a second changes alpha by about 0.017, so the tolerance forgives a slip of one
        // frame but not of two.
        EXPECT_NEAR(AlphaAfter(s.at - now), s.alpha, 0.03f);
        now = s.at;
        EXPECT_EQ(image_->sprite, "textures/only.png");
    }
}

TEST_F(PictureCycleTest, ShowsTheNextPictureAfterEachFadeOutAndResumesWhereItStopped) {
    LoadingImageChanger& changer = MakeChanger({"a.png", "b.png", "c.png"});
    // Three different colour values, so a fade that wrote a plain white or mixed up the channels
    // would show in the checks below.
    image_->color = {0.2f, 0.4f, 0.6f, 1.0f};
    EXPECT_EQ(image_->sprite, "a.png") << "the opening picture fades out first";
    AlphaAfter(1.5f);
    EXPECT_EQ(image_->sprite, "b.png");
    EXPECT_EQ(changer.currentIndex, 1);
    // Pictures change at 1, 5 and 9 s, when alpha reaches zero. These samples at 1.5, 5.5 and 9.5
    // s each fall half a second later, and the third wraps from index 2 to 0.
    AlphaAfter(4);
    EXPECT_EQ(image_->sprite, "c.png");
    AlphaAfter(4);
    EXPECT_EQ(image_->sprite, "a.png");
    EXPECT_EQ(changer.currentIndex, 0);
    EXPECT_FLOAT_EQ(image_->color.r, 0.2f) << "only alpha fades";
    EXPECT_FLOAT_EQ(image_->color.b, 0.6f);
    // Closed mid-cycle and opened again: resumes from the stored index with a fresh fade.
    changer.gameObject().SetActive(false);
    // 10 s would be enough for more than two changes, so a cycle still running behind the closed
    // screen would be noticed.
    AlphaAfter(10);
    EXPECT_EQ(image_->sprite, "a.png");
    changer.gameObject().SetActive(true);
    AlphaAfter(1.5f);
    EXPECT_EQ(image_->sprite, "b.png");
}

TEST_F(PictureCycleTest, ReEnablingTheComponentKeepsOneCycle) {
    LoadingImageChanger& changer = MakeChanger({"a.png", "b.png"});
    AlphaAfter(0.5f);
    changer.SetEnabled(false);
    changer.SetEnabled(true);
    // The new cycle fades from where the old one stopped; the old one would have changed the
    // picture at 1 s.
    EXPECT_NEAR(AlphaAfter(0.25f), 0.5f * 0.75f, 0.03f);
    // This is 0.7 s into the new cycle but 1.2 s after the opening, so a leftover first cycle
    // would already have changed the picture.
    AlphaAfter(0.45f);
    EXPECT_EQ(image_->sprite, "a.png");
    EXPECT_EQ(changer.currentIndex, 0);
    // Now 1.1 s into the new cycle, past its own fade out, so its change is due.
    AlphaAfter(0.4f);
    EXPECT_EQ(image_->sprite, "b.png");
}

TEST_F(PictureCycleTest, AnEmptyListDoesNothing) {
    // With no first picture to take, the image keeps the one that MakeChanger gave it in place of
    // a scene's, and the index must not move.
    LoadingImageChanger& changer = MakeChanger({});
    EXPECT_NEAR(AlphaAfter(3), 1.0f, 0.0f);
    EXPECT_EQ(image_->sprite, "textures/scene.png");
    EXPECT_EQ(changer.currentIndex, 0);
}

}  // namespace
}  // namespace game
