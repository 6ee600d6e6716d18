/*
 * Keeps the rating, the star images and the two follow-up buttons in step, and carries out the
 * panel's mail, share and store actions. Start reads the stored rating and passes it through
 * GiveRating, the same path a star press takes, so restored and new ratings look alike. Links and
 * addresses come from RatingSettings, while the device service does the opening, mailing and
 * sharing.
 */
#include "game/shell/RateUs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/shell/PrefKeys.h"
#include "game/shell/RatingSettings.h"

namespace game {

namespace {
// Has no leading "&", since RatingSettings::StoreLink puts one in front.
constexpr const char* kChefStoreQuery = "hl=en_US&gl=US";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void RateUsPanel::Start() {
    const int stored = world().prefs().GetInt(prefkey::kRating, 0);
    // A stored 9 is read as 5, and the GiveRating call below writes that 5 back to the store.
    rating = std::clamp(stored, 0, kMaxRating);
    if (rating != stored)
        engine::Log::Warning("RateUs " + gameObject().Path() + ": stored rating " + std::to_string(stored) +
                             " is outside 0.." + std::to_string(kMaxRating) + "; read as " +
                             std::to_string(rating));
    // A link set in the scene wins; the built one only fills an empty field.
    if (RateUsLink.empty()) RateUsLink = StoreLink();
    GiveRating(rating);
}

void RateUsPanel::GiveRating(int r) {
    if (r < 0 || r > kMaxRating) {
        engine::Log::Warning("RateUs " + gameObject().Path() + ": GiveRating(" + std::to_string(r) +
                             ") is outside 0.." + std::to_string(kMaxRating) + "; nothing changes");
        return;
    }
    // A rating of 0 leaves stars and buttons as the scene has them, but is still stored below.
    if (r > 0) {
        for (size_t i = 1; i <= stars.size(); ++i) {
            engine::GameObject* star = stars[i - 1].Get();
            engine::Image* image = star ? star->GetComponent<engine::Image>() : nullptr;
            if (!image) {
                engine::Log::WarnOnce("RateUs.star", "RateUs " + gameObject().Path() + ": star " +
                                                         std::to_string(i) + " has no image");
                continue;
            }
            // Dulled first, then lit if the star's number is within the rating: r = 3 lights stars
            // 1 to 3 and leaves 4 and 5 dull.
            image->sprite = DullSprite;
            if (r >= int(i)) image->sprite = ActiveSprite;
        }
        // The two conditions are opposites, so one button replaces the other: 3 shows ThanksBtn, 4
        // shows VisitBtn.
        SetShown(ThanksBtn, r < kStoreRating);
        SetShown(VisitBtn, r >= kStoreRating);
    }
    rating = r;
    world().prefs().SetInt(prefkey::kRating, r);
}

void RateUsPanel::Visit() {
    if (!world().device().IsOnline()) return;
    if (RateUsLink.empty()) {
        engine::Log::Warning("RateUs " + gameObject().Path() + ": no store link (RateUsLink, " +
                             RatingSettings::kFile + "); nothing opens");
        return;
    }
    world().device().OpenURL(RateUsLink);
}

void RateUsPanel::Email() {
    SendEmail(RatingSettings::Load(world().contentDir()).feedbackAddress, std::string(texts_.mailSubject),
              std::string(kMailBody));
}

// Tries the mail app first and the clipboard second. The notice appears only after a successful
// copy, because it tells the player that the address is there.
void RateUsPanel::SendEmail(std::string emailAddress, std::string emailTitle, std::string emailBody) {
    engine::Device& device = world().device();
    if (emailAddress.empty()) {
        engine::Log::Error(std::string("RateUs: no feedback address in ") + RatingSettings::kFile);
        device.ShowNotice("Feedback by e-mail is not available.");
        return;
    }
    if (device.SendEmail(emailAddress, emailTitle, emailBody)) return;
    // No mail app: the player can still write to the address from elsewhere.
    if (device.CopyToClipboard(emailAddress))
        device.ShowNotice("No mail app opened: the address " + emailAddress + " is copied to the clipboard.");
}

void RateUsPanel::ShareGameButton() {
    const std::string link = StoreLink();
    if (link.empty())
        engine::Log::Warning(std::string("RateUs: no store link to share (") + RatingSettings::kFile + ")");
    world().device().ShareText(ShareText(), std::string(kShareTitle));
}

void RateUsPanel::OpenWiFiSettings() {
    world().device().OpenNetworkSettings();
}

std::string RateUsPanel::StoreLink() const {
    const RatingSettings& settings = RatingSettings::Load(world().contentDir());
    return texts_.catGame ? settings.StoreLink(settings.catPackageId)
                          : settings.StoreLink(settings.chefPackageId, kChefStoreQuery);
}

std::string RateUsPanel::ShareText() const {
    return std::string(kShareSentence) + "\n" + StoreLink();
}

}  // namespace game
