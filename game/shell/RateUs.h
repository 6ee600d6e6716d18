// The rate-us panel of each game: `RateUs` (the chef game's) and `GrannyCat::RateUs` (the cat game's),
// the same component but for the mail subject and the share text. One to five stars; four or more
// show the store button, fewer the thank-you button. The rating is kept under "Rating", shared by both
// games, and shown again every time the panel's scene starts; it may be changed without limit.
//
// `Visit` opens the store page only while the device is online (offline it does nothing and shows
// nothing). `Email` opens the mail app with the feedback mail; when no mail app opens, the feedback
// address is copied instead and a notice says so. `ShareGameButton` hands the share sheet the share
// sentence, a line break and the game's store link. `OpenWiFiSettings` opens the network settings
// (the no-network panels' button). The feedback address, the store host and the package ids come from
// content/config/rating.json; `RateUsLink` is the scene's store address, by default the game's link.
//
// A stored rating outside 0..5 (a damaged store) is clamped when read; `GiveRating` with a value
// outside 0..5 does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace game {

// Listed in game/shell/PrefKeys.h as prefkey::kRating.
inline constexpr int kMaxRating = 5;
// [Limit: >= this] ratings that lead to the store
inline constexpr int kStoreRating = 4;

// What tells the two games' panels apart.
struct RateUsTexts {
    std::string_view mailSubject;
    bool catGame;  // the cat game's store link carries only `id`; the chef game's adds `hl` and `gl`
};

class RateUsPanel : public engine::Component {
public:
    static constexpr std::string_view kMailBody = "Please Type Your Feedback!";
    static constexpr std::string_view kShareSentence =
        "Check out This Amazing Game. I played it and Enjoyed it. You have to try this now...";
    static constexpr std::string_view kShareTitle = "Share Game With Friends...";

    explicit RateUsPanel(RateUsTexts texts) : texts_(texts) {}

    std::vector<engine::Ref<engine::GameObject>> stars;  // the star buttons, first star first
    engine::Ref<engine::GameObject> ThanksBtn;           // for ratings below 4
    engine::Ref<engine::GameObject> VisitBtn;            // for ratings of 4 and more
    int rating = 0;                                      // 0: none
    std::string ActiveSprite;                            // lit star (a texture path)
    std::string DullSprite;                              // unlit star
    std::string RateUsLink;                              // the store page; empty: the game's store link

    void Start() override;

    void GiveRating(int r);
    void Visit();
    void Email();
    void SendEmail(std::string emailAddress, std::string emailTitle, std::string emailBody);
    void ShareGameButton();
    void OpenWiFiSettings();

    // The game's store link and the share text, from the rating settings.
    std::string StoreLink() const;
    std::string ShareText() const;

    template <class T>
    static void ReflectPanel(engine::TypeBuilder<T>& t) {
        t.Field("stars", &T::stars)
            .Field("ThanksBtn", &T::ThanksBtn)
            .Field("VisitBtn", &T::VisitBtn)
            .Field("rating", &T::rating)
            .Field("ActiveSprite", &T::ActiveSprite)
            .Field("DullSprite", &T::DullSprite)
            .Field("RateUsLink", &T::RateUsLink);
        t.Op("GiveRating", &T::GiveRating)
            .Op("Visit", &T::Visit)
            .Op("Email", &T::Email)
            .Op("SendEmail", &T::SendEmail)
            .Op("ShareGameButton", &T::ShareGameButton)
            .Op("OpenWiFiSettings", &T::OpenWiFiSettings);
    }

private:
    RateUsTexts texts_;
};

// The chef game's panel.
class RateUs : public RateUsPanel {
public:
    static constexpr std::string_view kTypeName = "RateUs";
    static constexpr std::string_view kMailSubject = "Snickerfold Feedback";
    RateUs() : RateUsPanel({kMailSubject, false}) {}
    static void Reflect(engine::TypeBuilder<RateUs>& t) { ReflectPanel(t); }
};

}  // namespace game

namespace GrannyCat {

// The cat game's panel.
class RateUs : public game::RateUsPanel {
public:
    static constexpr std::string_view kTypeName = "GrannyCat.RateUs";
    static constexpr std::string_view kMailSubject = "Tumbleroo Feedback";
    RateUs() : RateUsPanel({kMailSubject, true}) {}
    static void Reflect(engine::TypeBuilder<RateUs>& t) { ReflectPanel(t); }
};

}  // namespace GrannyCat
