// The rate-us panels of both games, built in code over the shipped rating settings: the star table,
// bad ratings (stored and given), the rating shared by the two games, and each game's mail and share.
#include "game/shell/RateUs.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/RatingSettings.h"

namespace game {
namespace {

// Holds one world for both games' panels, so a rating stored by one panel can be read by the next
// one made in the same test.
class RateUsFixture : public ::testing::Test {
protected:
    // Works for either game's panel type. The frame at the end runs Start, which takes up the
    // stored rating, so a test that wants a certain stored value must write it before calling
    // this.
    template <class T>
    T& MakePanel() {
        engine::GameObject* root = world.CreateObject("Panel");
        T* panel = root->AddComponent<T>();
        for (int i = 1; i <= kMaxRating; ++i) {
            engine::GameObject* star = world.CreateObject("Star" + std::to_string(i), &root->transform());
            star->AddComponent<engine::Image>();
            panel->stars.emplace_back(star);
        }
        panel->ThanksBtn.Reset(world.CreateObject("Thanks", &root->transform()));
        panel->VisitBtn.Reset(world.CreateObject("Visit", &root->transform()));
        panel->ActiveSprite = "lit";
        panel->DullSprite = "dull";
        world.StepFrames(1);  // Start
        return *panel;
    }
    // Writes one character per star, so a rating of 3 reads "***..". A star whose picture was
    // never set gives a dot, just like a dull one.
    static std::string Lit(const RateUsPanel& p) {
        std::string s;
        for (const auto& star : p.stars)
            s += star->GetComponent<engine::Image>()->sprite == "lit" ? '*' : '.';
        return s;
    }

    // Declared before the world and so destroyed after it, which keeps the capture open for the
    // world's whole life.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(RateUsFixture, StarsAndButtonsFollowTheRating) {
    GrannyCat::RateUs& p = MakePanel<GrannyCat::RateUs>();
    // A fresh install leaves the stars and buttons as the scene has them, and stores 0.
    EXPECT_EQ(Lit(p), ".....");
    EXPECT_TRUE(p.ThanksBtn->activeSelf());
    EXPECT_TRUE(world.prefs().HasKey(prefkey::kRating));
    struct Case {
        int r;
        const char* lit;
        bool thanks;
    };
    // The order goes up and down, so stars must be switched off as well as on: from 4 to 1 three
    // go dull. Ratings up to 3 show the thanks button, 4 and 5 the visit button, and never both.
    for (const Case& c :
         {Case{3, "***..", true}, Case{4, "****.", false}, Case{1, "*....", true}, Case{5, "*****", false}}) {
        p.GiveRating(c.r);
        EXPECT_EQ(Lit(p), c.lit) << c.r;
        EXPECT_EQ(p.ThanksBtn->activeSelf(), c.thanks) << c.r;
        EXPECT_EQ(p.VisitBtn->activeSelf(), !c.thanks) << c.r;
        EXPECT_EQ(world.prefs().GetInt(prefkey::kRating), c.r);
    }
    // Out of range: nothing changes.
    for (int bad : {-1, 6, 100}) {
        p.GiveRating(bad);
        // 5 is the last valid rating given above. Both the field and the stored value must
        // survive, and the three bad values make the three messages counted below.
        EXPECT_EQ(p.rating, 5);
        EXPECT_EQ(world.prefs().GetInt(prefkey::kRating), 5);
    }
    EXPECT_EQ(log.Count("is outside 0..5; nothing changes"), 3);
}

TEST_F(RateUsFixture, ADamagedStoredRatingIsClampedAndTheRatingIsSharedByBothGames) {
    // Written before the panel exists, because the stored value is read when the panel starts.
    world.prefs().SetInt(prefkey::kRating, 9);
    GrannyCat::RateUs& cat = MakePanel<GrannyCat::RateUs>();
    EXPECT_EQ(cat.rating, 5);
    EXPECT_EQ(Lit(cat), "*****");
    EXPECT_TRUE(log.Contains("stored rating 9 is outside 0..5; read as 5"));
    cat.GiveRating(2);
    // A panel of the other game in the same world starts from the 2 that the first one has just
    // stored.
    RateUs& chef = MakePanel<RateUs>();
    EXPECT_EQ(chef.rating, 2);
    EXPECT_EQ(Lit(chef), "**...");
    // The lower end is clamped too: -4 is read as 0, as 9 was read as 5.
    world.prefs().SetInt(prefkey::kRating, -4);
    EXPECT_EQ(MakePanel<RateUs>().rating, 0);
}

TEST_F(RateUsFixture, EachGameMailsAndSharesItsOwnTexts) {
    RateUs& chef = MakePanel<RateUs>();
    GrannyCat::RateUs& cat = MakePanel<GrannyCat::RateUs>();
    chef.Email();
    cat.Email();
    chef.ShareGameButton();
    cat.ShareGameButton();
    // A reference to the device's live list, in the order of the calls above, so the last check of
    // this test also sees the mail sent after this line.
    const auto& intents = world.device().intents;
    ASSERT_EQ(intents.size(), 4u);
    EXPECT_EQ(intents[0].subject, "Snickerfold Feedback");
    EXPECT_EQ(
        intents[0].uri,
        "mailto:feedback@example.com?subject=Snickerfold%20Feedback&body=Please%20Type%20Your%20Feedback%21");
    EXPECT_EQ(intents[1].subject, "Tumbleroo Feedback");
    const std::string sentence(RateUsPanel::kShareSentence);
    EXPECT_EQ(intents[2].text,
              sentence +
                  "\nhttps://play.google.com/store/apps/details?id=com.prankstudio.prankgame&hl=en_US&gl=US");
    EXPECT_EQ(intents[3].text,
              sentence + "\nhttps://play.google.com/store/apps/details?id=com.example.tumbleroo");
    EXPECT_EQ(intents[3].title, "Share Game With Friends...");
    EXPECT_EQ(cat.RateUsLink, "https://play.google.com/store/apps/details?id=com.example.tumbleroo");

    // Whatever the texts hold, they stay inside their own part of the link.
    cat.SendEmail("fb@example.com", "A&B?C#D", "x=1&y=2");
    // An unescaped & or # in the subject would end it early and turn the rest into another field
    // or a fragment, so they must arrive as %26 and %23.
    EXPECT_EQ(intents.back().uri, "mailto:fb@example.com?subject=A%26B%3FC%23D&body=x%3D1%26y%3D2");
}

TEST_F(RateUsFixture, VisitOpensTheStoreOnlyOnlineAndAFailedMailCopiesTheAddress) {
    GrannyCat::RateUs& cat = MakePanel<GrannyCat::RateUs>();
    // The connection is read when the button is pressed, so the same panel can be tried offline
    // and then on a mobile connection.
    world.device().reachability = engine::NetworkReachability::NotReachable;
    cat.Visit();
    EXPECT_TRUE(world.device().openedUrls.empty());
    EXPECT_TRUE(world.device().notices.empty());  // offline it shows nothing either
    world.device().reachability = engine::NetworkReachability::ViaCarrier;
    cat.Visit();
    ASSERT_EQ(world.device().openedUrls.size(), 1u);

    // Stands in for a device where nothing takes the mail link. The panel must then leave the
    // address on the clipboard and tell the player, and no intent is recorded.
    world.device().platform.openAddress = [](const std::string&) { return false; };
    cat.Email();
    EXPECT_TRUE(world.device().intents.empty());
    EXPECT_EQ(world.device().clipboard, "feedback@example.com");
    EXPECT_EQ(world.device().notices.back(),
              "No mail app opened: the address feedback@example.com is copied to the clipboard.");
}

TEST(RatingSettings, BadFilesAndHostsLeaveTheLinksEmptyWithAMessage) {
    engine::LogCapture log;
    // Valid JSON, but a list where an object is needed: the result has empty fields, and the
    // message starts with the file name passed in.
    EXPECT_TRUE(RatingSettings::Parse("[1]", "r.json").feedbackAddress.empty());
    EXPECT_TRUE(log.Contains("r.json: "));
    const RatingSettings s = RatingSettings::Parse(
        R"({"feedbackAddress": "a@b.c", "storeHost": "evil.example/x?", "catPackageId": "p"})", "r.json");
    // Fields are judged one by one, so a bad host does not cost the good address. Without a host
    // the store link is empty rather than half built.
    EXPECT_EQ(s.feedbackAddress, "a@b.c");
    EXPECT_EQ(s.StoreLink(s.catPackageId), "");
    EXPECT_TRUE(log.Contains("\"storeHost\" must be a host name"));
    EXPECT_TRUE(log.Contains("\"chefPackageId\" is missing"));
    const RatingSettings ok =
        RatingSettings::Parse(R"({"storeHost": "store.example", "catPackageId": "a&b"})", "r.json");
    // The package id is escaped as well, so its & becomes %26 and cannot start a second parameter.
    EXPECT_EQ(ok.StoreLink(ok.catPackageId), "https://store.example/store/apps/details?id=a%26b");
}

}  // namespace
}  // namespace game
