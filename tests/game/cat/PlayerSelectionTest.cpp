// The cat skin chooser: the first-open parade, browsing, prices, buying for coins, the video unlock,
// choosing, the shared materials and the ownership keys other choosers share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Ui.h"
#include "game/GameRegistry.h"
#include "game/cat/GameManagerCat.h"
#include "game/cat/PlayerSelection.h"
#include "tests/game/cat/CatRewardedAds.h"

namespace GrannyCat {
namespace {

// World steps are a sixtieth of a second, which is why the checks close to a deadline below stay
// about 0.05 s away from it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSkins = 7;

// One state is enough: the replay on a change of skin is counted by how often Pose is entered.
constexpr const char* kPreview =
    R"({"layers": [{"name": "Base", "states": [{"name": "Pose", "length": 2}]}]})";

// The numbered keys record ownership, such as PlayerCat3 for skin 3. The key PlayerCat without a
// number holds the index of the chosen skin, so the two are checked separately.
std::string Key(int skin) {
    return "PlayerCat" + std::to_string(skin);
}

// The menu's manager (coins, pop sound) and a chooser of seven skins, closed.
struct ChooserWorld {
    // A test calls Build to make the scene, sets the saved values it needs, and then calls Open or
    // OpenSelection, which activates the chooser and so starts its work. From there it calls the
    // button methods and reads the result from the objects' active flags, the saved values and the
    // two materials.
    engine::World world;
    engine::LogCapture log;
    GameManagerCat* manager = nullptr;
    engine::Text* coins = nullptr;
    PlayerSelection* chooser = nullptr;
    engine::Animator* preview = nullptr;
    // The chooser gets these same two pointers in Build, so Wearing sees the textures it puts on
    // them.
    std::shared_ptr<engine::Material> indoor = std::make_shared<engine::Material>("CatMat");
    std::shared_ptr<engine::Material> outdoor = std::make_shared<engine::Material>("CatMatOutdoor");

    ChooserWorld() { game::RegisterGameComponents(); }

    // skins sets the length of the texture, model and particle lists together; tests pass 0 for an
    // empty chooser and 8 to go past the price table. Without withAds there is no ad manager in
    // the world, which one test relies on.
    void Build(int skins = kSkins, bool withAds = false) {
        if (withAds) testing::StartRewardedAds(world);
        engine::GameObject* managerObject = world.CreateObject("Menu");
        manager = managerObject->AddComponent<GameManagerCat>();
        coins = world.CreateObject("CoinsText", &managerObject->transform())->AddComponent<engine::Text>();
        manager->CoinsCounter.Reset(coins);
        manager->BtnAudioSource.Reset(
            world.CreateObject("Buttons", &managerObject->transform())->AddComponent<engine::AudioSource>());
        manager->BtnSound = engine::LoadAudioClip(world, "audio/button_pop.wav");

        engine::GameObject* coinsPanel = Hidden("CoinsPanel");
        engine::GameObject* stage = Hidden("Stage");
        engine::GameObject* cat = Hidden("Preview", stage);
        preview = cat->AddComponent<engine::Animator>();
        preview->SetController(engine::AnimatorController::Parse(kPreview, "preview.anim.json").value);

        engine::GameObject* root = Hidden("Chooser");
        auto* anim = root->AddComponent<engine::Animator>();
        anim->SetEnabled(false);
        // The component is added to an inactive object, so it does not start working until Open
        // activates it. By then the references below must be filled in.
        chooser = root->AddComponent<PlayerSelection>();
        engine::GameObject* content = Hidden("Content", root);
        chooser->CoinsPanel.Reset(coinsPanel);
        chooser->ObjectHolder.Reset(stage);
        chooser->player.Reset(cat);
        chooser->CatMat = indoor;
        chooser->CatMatOutdoor = outdoor;
        for (int i = 0; i < skins; ++i) {
            chooser->totalMaterials.push_back(
                engine::LoadTexture(world, "textures/skin_" + std::to_string(i) + ".png").value);
            // The names M0, P0 and so on are looked up by path in ModelsShown and in the tests, so
            // they have to match the list index.
            chooser->CatModels.emplace_back(Hidden("M" + std::to_string(i), stage));
            chooser->allParticles.emplace_back(Hidden("P" + std::to_string(i), stage));
        }
        chooser->lockedSprite.Reset(Hidden("Locked", content));
        chooser->buyButton.Reset(Hidden("Buy", content));
        chooser->videoButton.Reset(Hidden("Video", content));
        chooser->selectButton.Reset(Hidden("Select", content));
        chooser->priceTag.Reset(Hidden("Price", content)->AddComponent<engine::Text>());
        chooser->noMoneyImage.Reset(Hidden("NoMoney", content));
        chooser->congratulationImage.Reset(Hidden("Congrats", content));
        world.Step(kFrame);  // the menu's manager starts
    }

    engine::GameObject* Hidden(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->SetActive(false);
        return o;
    }
    void Open() { chooser->gameObject().SetActive(true); }
    void Close() { chooser->gameObject().SetActive(false); }
    // Opened after the first parade has been seen: straight to the selection.
    void OpenSelection() {
        world.prefs().SetInt("FirstSelection", 1);
        Open();
    }

    engine::GameObject& Get(const std::string& path) { return *world.FindPath(path); }
    // Shown asks whether the object is really visible, with its parents; Own asks for its own
    // flag. After Close the stage is off and Shown would be false for its models anyway, so the
    // tests use Own to see that a model itself was switched off.
    bool Shown(const std::string& path) { return world.FindPath(path)->activeInHierarchy(); }
    bool Own(const std::string& path) { return world.FindPath(path)->activeSelf(); }
    // The models shown, as their indices.
    std::vector<int> ModelsShown() {
        std::vector<int> out;
        for (int i = 0; i < int(chooser->CatModels.size()); ++i)
            if (Own("Stage/M" + std::to_string(i))) out.push_back(i);
        return out;
    }
    bool Locked() {
        return Own("Chooser/Content/Locked") && Own("Chooser/Content/Buy") && Own("Chooser/Content/Video");
    }
    // A leftover padlock, buy or video button from the skin shown before is enough to make this
    // false.
    bool Owned() {
        return !Own("Chooser/Content/Locked") && !Own("Chooser/Content/Buy") &&
               !Own("Chooser/Content/Video") && Own("Chooser/Content/Select");
    }
    std::string Wearing(const std::shared_ptr<engine::Material>& m, std::string_view slot = "_MainTex") {
        auto t = m->GetTexture(slot);
        return t ? t->path() : "";
    }
    int Pref(const std::string& key) { return world.prefs().GetInt(key); }
    int Pops() { return world.GetSystem<engine::AudioSystem>().nullDevice()->CountPlays("button_pop"); }
    double Now() const { return world.time().time; }
    // Steps to a moment counted from the given start, so several checks against one start do not
    // add up their rounding. The 1e-6 keeps a tiny shortfall in the summed frames from costing an
    // extra one.
    void RunUntil(double from, double seconds) {
        while (world.time().time < from + seconds - 1e-6) world.Step(kFrame);
    }
};

TEST(CatSkinChooser, FirstOpenParadesEveryModelThenShowsSkinZero) {
    ChooserWorld w;
    w.Build();
    w.Open();
    double t0 = w.Now();
    // The flag is saved when the parade starts and not when it ends, so closing midway still
    // counts as the first open.
    EXPECT_EQ(w.Pref("FirstSelection"), 1);
    EXPECT_TRUE(w.Shown("CoinsPanel"));
    EXPECT_TRUE(w.Shown("Stage"));
    EXPECT_FALSE(w.Shown("Chooser/Content"));
    for (int i = 0; i < kSkins; ++i) {
        // Each model has 0.7 s and is sampled in the middle of it: model 2 stands from 1.4 to 2.1
        // s and is checked at 1.75 s.
        w.RunUntil(t0, 0.35 + 0.7 * i);
        EXPECT_EQ(w.ModelsShown(), std::vector<int>{i}) << "at " << 0.35 + 0.7 * i << " s";
        EXPECT_TRUE(w.Own("Stage/P" + std::to_string(i)));
        EXPECT_FALSE(w.Shown("Chooser/Content"));
    }
    // Seven turns of 0.7 s end at 4.9 s, checked here at 4.95 s.
    w.RunUntil(t0, 0.7 * kSkins + 0.05);
    EXPECT_TRUE(w.Shown("Chooser/Content"));
    EXPECT_TRUE(w.chooser->anim->enabled());
    EXPECT_EQ(w.ModelsShown(), std::vector<int>{0});
    EXPECT_TRUE(w.Shown("Stage/Preview"));
    EXPECT_EQ(w.Pref(Key(0)), 1);
    EXPECT_TRUE(w.Owned());
    EXPECT_EQ(w.chooser->selectedIndex, 0);
    EXPECT_EQ(w.Wearing(w.indoor), "textures/skin_0.png");

    // Later opens skip the parade.
    w.Close();
    EXPECT_FALSE(w.Shown("Stage"));
    EXPECT_FALSE(w.Shown("CoinsPanel"));
    w.Open();
    EXPECT_TRUE(w.Shown("Chooser/Content"));
    EXPECT_EQ(w.ModelsShown(), std::vector<int>{0});
}

TEST(CatSkinChooser, ClosingDuringTheParadeEndsIt) {
    ChooserWorld w;
    w.Build();
    w.Open();
    // One second is inside the second model's turn, and the 6 s after closing is longer than the
    // whole 4.9 s parade, so a parade still running would show itself.
    w.RunUntil(w.Now(), 1.0);
    w.Close();
    w.RunUntil(w.Now(), 6);
    EXPECT_EQ(w.ModelsShown(), std::vector<int>{});
    EXPECT_FALSE(w.Own("Chooser/Content"));
    EXPECT_FALSE(w.Own("Stage/Preview"));
    w.Open();  // the next open goes straight to the selection
    EXPECT_TRUE(w.Shown("Chooser/Content"));
}

TEST(CatSkinChooser, BrowsingWrapsBothWaysWithAPopEach) {
    ChooserWorld w;
    w.Build();
    w.OpenSelection();
    const int pops = w.Pops();
    // From skin 0 one step back gives 6, and one step forward from 6 gives 0.
    w.chooser->PeriviousCharacter();
    EXPECT_EQ(w.chooser->selectedIndex, kSkins - 1);
    w.chooser->NextCharacter();
    EXPECT_EQ(w.chooser->selectedIndex, 0);
    w.chooser->ShowCharacter_ForButton(3);
    EXPECT_EQ(w.chooser->selectedIndex, 3);
    EXPECT_EQ(w.ModelsShown(), std::vector<int>{3});
    EXPECT_TRUE(w.Own("Stage/P3"));
    EXPECT_FALSE(w.Own("Stage/P0"));
    w.chooser->SelectCharacter(5);  // no sound
    EXPECT_EQ(w.chooser->selectedIndex, 5);
    w.world.Step(kFrame);
    EXPECT_EQ(w.Pops() - pops, 3);
    // The preview's animation replays on each change.
    EXPECT_GE(w.preview->CountTimeline(engine::AnimTimelineKind::StateEntered, "Pose"), 4);
}

TEST(CatSkinChooser, PriceTagFollowsTheTable) {
    ChooserWorld w;
    w.Build(8);  // one skin past the table
    w.OpenSelection();
    for (const SkinPrice& row : kSkinPrices) {
        w.chooser->SelectCharacter(row.index);
        EXPECT_TRUE(w.Locked());
        EXPECT_EQ(w.chooser->price, row.price);
        EXPECT_EQ(w.chooser->priceTag->text, row.tag);
    }
    // Past the table the price and tag of the skin before stay.
    w.chooser->SelectCharacter(7);
    EXPECT_EQ(w.chooser->price, 5000);
    EXPECT_EQ(w.chooser->priceTag->text, "5000");
}

TEST(CatSkinChooser, BuyingNeedsTheCoinsAndCongratulatesForOneAndAHalfSeconds) {
    ChooserWorld w;
    w.Build();
    w.OpenSelection();
    // One coin short of the 500 that skin 1 costs; exactly 500 is enough further down.
    w.world.prefs().SetInt("CatCoins", 499);
    w.chooser->NextCharacter();
    w.chooser->BuyButton();
    EXPECT_TRUE(w.Shown("Chooser/Content/NoMoney"));
    EXPECT_EQ(w.Pref(Key(1)), 0);
    EXPECT_EQ(w.Pref("CatCoins"), 499);
    EXPECT_TRUE(w.Locked());
    w.chooser->DisableNoMoney();
    EXPECT_FALSE(w.Shown("Chooser/Content/NoMoney"));

    w.world.prefs().SetInt("CatCoins", 500);
    w.chooser->BuyButton();
    double bought = w.Now();
    EXPECT_EQ(w.Pref(Key(1)), 1);
    EXPECT_EQ(w.Pref("CatCoins"), 0);
    EXPECT_EQ(w.coins->text, "0");
    EXPECT_TRUE(w.Owned());
    EXPECT_EQ(w.Pref("PlayerCat"), 0);  // bought, not chosen
    EXPECT_TRUE(w.Shown("Chooser/Content/Congrats"));
    w.RunUntil(bought, 1.45);
    EXPECT_TRUE(w.Shown("Chooser/Content/Congrats"));
    w.RunUntil(bought, 1.55);
    EXPECT_FALSE(w.Shown("Chooser/Content/Congrats"));

    // An owned skin is never charged again, whatever calls the buy operation.
    w.world.prefs().SetInt("CatCoins", 900);
    // 900 coins would cover the price of 500, so the unchanged balance shows that ownership stops
    // the charge.
    w.chooser->BuyButton();
    EXPECT_EQ(w.Pref("CatCoins"), 900);

    w.chooser->SelectBtn();
    EXPECT_EQ(w.Pref("PlayerCat"), 1);
}

TEST(CatSkinChooser, ASecondPurchaseRestartsTheCongratulations) {
    ChooserWorld w;
    w.Build();
    w.OpenSelection();
    // Pays for skin 1 at 500 and skin 2 at 1000, which leaves 0.
    w.world.prefs().SetInt("CatCoins", 1500);
    w.chooser->SelectCharacter(1);
    w.chooser->BuyButton();
    w.RunUntil(w.Now(), 1.0);
    w.chooser->SelectCharacter(2);
    w.chooser->BuyButton();
    double second = w.Now();
    EXPECT_EQ(w.Pref("CatCoins"), 0);
    // The first message was due to hide 1.5 s after its purchase, which is 0.5 s after the second.
    // Still shown at 1.0 s, it must be running on the second purchase's time.
    w.RunUntil(second, 1.0);
    EXPECT_TRUE(w.Shown("Chooser/Content/Congrats"));  // the first purchase's hide was cancelled
    w.RunUntil(second, 1.55);
    EXPECT_FALSE(w.Shown("Chooser/Content/Congrats"));
}

// Browsing puts the shown skin on both shared materials at once, owned or not; closing keeps it, and
// nothing is saved.
TEST(CatSkinChooser, ABrowsedSkinStaysOnTheCatButIsNeitherOwnedNorChosen) {
    ChooserWorld w;
    w.Build();
    w.OpenSelection();
    w.chooser->SelectCharacter(4);
    EXPECT_EQ(w.Wearing(w.indoor), "textures/skin_4.png");
    EXPECT_EQ(w.Wearing(w.outdoor), "textures/skin_4.png");
    EXPECT_EQ(w.Wearing(w.outdoor, "_EmissionMap"), "textures/skin_4.png");
    EXPECT_EQ(w.Wearing(w.indoor, "_EmissionMap"), "");  // only the outdoor material glows
    w.Close();
    EXPECT_FALSE(w.Own("Stage/M4"));
    EXPECT_FALSE(w.Own("Stage/Preview"));
    EXPECT_EQ(w.Wearing(w.indoor), "textures/skin_4.png");
    EXPECT_EQ(w.Pref(Key(4)), 0);
    EXPECT_EQ(w.Pref("PlayerCat"), 0);
}

// One flag per index serves every chooser: a skin the chef scenes' chooser or the mouse skins saved
// shows as owned here.
TEST(CatSkinChooser, OwnershipIsSharedThroughThePlayerCatKeys) {
    ChooserWorld w;
    w.world.prefs().SetInt(Key(3), 1);
    w.Build();
    w.OpenSelection();
    w.chooser->SelectCharacter(3);
    EXPECT_TRUE(w.Owned());
    w.chooser->SelectCharacter(2);
    EXPECT_TRUE(w.Locked());
}

TEST(CatSkinChooser, AWatchedVideoUnlocksAndChoosesTheShownSkin) {
    ChooserWorld w;
    w.Build(kSkins, true);
    w.OpenSelection();
    w.chooser->SelectCharacter(4);
    w.chooser->TryForFreeButtonRewarded();
    w.world.Step(kFrame);
    EXPECT_EQ(w.Pref(Key(4)), 0);   // nothing before the reward
    w.chooser->SelectCharacter(2);  // the reward still pays for the skin it was asked for
    // The second argument says whether the video was watched to the end. The return value tells
    // whether a video was up at all, so the ASSERT guards against a check that passes because none
    // was asked for.
    ASSERT_TRUE(testing::EndRewardedVideo(w.world, true));
    EXPECT_EQ(w.Pref(Key(4)), 1);
    EXPECT_EQ(w.Pref("PlayerCat"), 4);
    EXPECT_TRUE(w.Owned());

    // Closed early: nothing unlocked.
    w.chooser->SelectCharacter(5);
    w.chooser->TryForFreeButtonRewarded();
    w.world.Step(kFrame);
    ASSERT_TRUE(testing::EndRewardedVideo(w.world, false));
    EXPECT_EQ(w.Pref(Key(5)), 0);
    EXPECT_EQ(w.Pref("PlayerCat"), 4);

    // Offline the button does nothing: no video is asked for.
    w.world.device().reachability = engine::NetworkReachability::NotReachable;
    w.chooser->TryForFreeButtonRewarded();
    w.world.Step(kFrame);
    EXPECT_FALSE(testing::EndRewardedVideo(w.world, true));
    EXPECT_EQ(w.Pref(Key(5)), 0);
}

TEST(CatSkinChooser, WithoutAnAdManagerTheVideoButtonDoesNothing) {
    ChooserWorld w;
    w.Build();
    w.OpenSelection();
    w.chooser->SelectCharacter(6);
    w.chooser->TryForFreeButtonRewarded();
    w.world.Step(kFrame);
    EXPECT_EQ(w.Pref(Key(6)), 0);
    EXPECT_TRUE(w.Locked());
}

// Empty or short lists skip the step they index and are reported once; nothing is read out of range.
TEST(CatSkinChooser, EmptyAndShortListsSkipTheirStep) {
    {
        SCOPED_TRACE("no skins at all");
        ChooserWorld w;
        w.Build(0);
        w.OpenSelection();
        w.chooser->NextCharacter();
        w.chooser->PeriviousCharacter();
        w.chooser->ShowCharacter_ForButton(2);
        w.chooser->TryForFreeButton();
        EXPECT_EQ(w.chooser->selectedIndex, 0);
        // Opening, browsing and the free button all meet the empty list, yet it is reported once.
        EXPECT_EQ(w.log.Count("totalMaterials is not set"), 1);
        EXPECT_EQ(w.Pref(Key(2)), 0);
    }
    {
        SCOPED_TRACE("fewer models and particles than skins, an empty texture");
        ChooserWorld w;
        w.Build();
        // The lists are cut after Build and before Open, so the chooser first runs with lists of 3
        // models, 2 particles and 7 skins.
        w.chooser->CatModels.resize(3);
        w.chooser->allParticles.resize(2);
        w.chooser->totalMaterials[5] = nullptr;
        w.Open();  // the parade shows the three models it has
        // The parade follows the model list, so it ends after three turns, at 2.1 s, and not after
        // seven.
        w.RunUntil(w.Now(), 0.7 * 3 + 0.05);
        EXPECT_TRUE(w.Shown("Chooser/Content"));
        // Browsing follows the skin list instead: three steps from 0 reach 3, the first skin
        // without a model.
        for (int i = 0; i < 3; ++i) w.chooser->NextCharacter();
        EXPECT_EQ(w.chooser->selectedIndex, 3);
        w.chooser->SelectCharacter(5);
        w.chooser->SelectCharacter(6);
        // Skin 5 is visited a second time so that the counts below show each problem being logged
        // once and not per visit.
        w.chooser->SelectCharacter(5);
        EXPECT_EQ(w.chooser->selectedIndex, 5);
        EXPECT_EQ(w.Wearing(w.indoor), "textures/skin_6.png");  // skin 5 has no texture to put on
        EXPECT_EQ(w.log.Count("CatModels has no entry"), 1);
        EXPECT_EQ(w.log.Count("allParticles has no entry"), 1);
        EXPECT_EQ(w.log.Count("totalMaterials entry 5 is empty"), 1);
        // Valid indices are 0 to 6; a request outside them leaves the selection on 5.
        w.chooser->SelectCharacter(9);  // no such skin
        EXPECT_EQ(w.chooser->selectedIndex, 5);
        EXPECT_EQ(w.log.Count("no skin 9"), 1);
    }
}

}  // namespace
}  // namespace GrannyCat
