/*
 * Drives the offer with two flags and one named timer. isFill means the trigger is draining, and
 * isGrant means it has run out and the video was requested; EnableItem clears isGrant and so opens
 * the trigger again. Update does the draining and calls ShowRewarded, which hands the ad manager a
 * callback, resets the trigger and restarts the timer.
 */
#include "game/monetisation/VideoReward.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/AdButtons.h"

namespace game {

void VideoReward::OnEnable() {
    mediation.Reset(FindAdsManager(world(), "VideoReward"));
    EnableItem();
}

void VideoReward::OnDisable() {
    isFill = false;
    if (engine::Image* filler = Filler.Get()) filler->SetFillAmount(1);
}

// Cancelling first keeps a single call pending, and the full five seconds start again from now.
void VideoReward::ScheduleNextOffer() {
    CancelInvoke("EnableItem");
    Invoke("EnableItem", kOfferSeconds);
}

void VideoReward::EnableItem() {
    isGrant = false;
    if (engine::Image* filler = Filler.Get()) filler->SetFillAmount(1);
    DisableItems();
    if (Items.empty()) {
        engine::Log::WarnOnce("VideoReward.Items",
                              "VideoReward " + gameObject().Path() + ": no Items to offer; nothing is shown");
    } else {
        const int index = world().random().Range(0, int(Items.size()));
        if (engine::GameObject* item = Items[size_t(index)].Get()) item->SetActive(true);
        // Items at index 11 or above are shown but have no type number, so itemType keeps its
        // earlier value.
        if (index < kItemTypeCount) itemType = index;
    }
    ScheduleNextOffer();
}

void VideoReward::DisableItems() {
    for (const engine::Ref<engine::GameObject>& item : Items)
        if (engine::GameObject* o = item.Get()) o->SetActive(false);
}

// Once the video has been requested, isGrant stays set until the next EnableItem, so pressing the
// trigger in between only hides the icon.
void VideoReward::StartFill() {
    engine::GameObject* icon = VideoIcon.Get();
    if (!isGrant) {
        if (icon) icon->SetActive(true);
        isFill = true;
    } else {
        if (icon) icon->SetActive(false);
        isFill = false;
    }
}

void VideoReward::Update() {
    if (!isFill || isGrant) return;
    engine::Image* filler = Filler.Get();
    const float fill = filler ? filler->fillAmount() : 0.0f;
    if (fill > 0) {
        // A full trigger loses deltaTime / 3 each frame: at 0.02 s per frame that is about 0.0067,
        // or some 150 frames. The request comes on the first update that finds the fill at zero.
        // With no Filler the fill reads as zero, so the request comes at once; this line therefore
        // runs only with a valid filler.
        filler->SetFillAmount(fill - world().time().deltaTime / kFillSeconds);
        return;
    }
    isFill = false;
    isGrant = true;
    ShowRewarded();
}

void VideoReward::ShowRewarded() {
    // The delegate names this component as owner, so the captured this is not used after its
    // destruction. With no manager nothing is requested, but the trigger is still reset and the
    // next offer scheduled.
    if (Ads_Manager* ads = mediation.Get())
        ads->ShowRewardedVideo(RewardUserDelegate(this, [this] { GrantReward(); }));
    ResetFill();
    ScheduleNextOffer();
}

void VideoReward::ResetFill() {
    isFill = false;
    if (engine::GameObject* icon = VideoIcon.Get()) icon->SetActive(false);
    if (engine::Image* filler = Filler.Get()) filler->SetFillAmount(1);
}

// Leaves the timer alone, so the next EnableItem brings up a new item as usual.
void VideoReward::GrantReward() {
    DisableItems();
}

void VideoReward::Reflect(engine::TypeBuilder<VideoReward>& t) {
    using V = VideoReward;
    t.Field("mediation", &V::mediation)
        .Field("VideoIcon", &V::VideoIcon)
        .Field("Filler", &V::Filler)
        .Field("isFill", &V::isFill)
        .Field("isGrant", &V::isGrant)
        .Field("itemType", &V::itemType)
        .Field("Items", &V::Items);
    // EnableItem is also the name ScheduleNextOffer gives its timer, so keep the spellings alike.
    t.Op("StartFill", &V::StartFill)
        .Op("EnableItem", &V::EnableItem)
        .Op("DisableItems", &V::DisableItems)
        .Op("ShowRewarded", &V::ShowRewarded)
        .Op("ResetFill", &V::ResetFill)
        .Op("GrantReward", &V::GrantReward);
}

}  // namespace game
