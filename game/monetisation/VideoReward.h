// VideoReward: a rewarded-video offer for a randomly chosen item. While enabled it shows one item of
// `Items` at a time, a new one every 5 seconds. The player starts the trigger (StartFill): its fill
// drains over 3 seconds, then a rewarded video is requested; the reward hides the offered items.
//
// The offer's cycle is one pending "EnableItem" call at a time: each EnableItem or request replaces
// the pending one, so enabling the offer again or asking for videos never multiplies the cycle
// (named timers survive disabling).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"
#include "game/monetisation/Ads_Manager.h"

namespace game {

class VideoReward : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "VideoReward";
    static constexpr float kOfferSeconds = 5;  // [Units: s, game time] one item's offer
    static constexpr float kFillSeconds = 3;   // [Units: s, game time] a full trigger drains
    static constexpr int kItemTypeCount = 11;  // indices below this are item types

    engine::Ref<Ads_Manager> mediation;  // found when enabled
    engine::Ref<engine::GameObject> VideoIcon;
    engine::Ref<engine::Image> Filler;
    bool isFill = false;
    bool isGrant = false;
    // The chef game's item type (its RewardType number) of the shown item; nothing reads it. Kept as
    // the number: monetisation sits below the chef game and cannot name its type.
    int32_t itemType = 0;
    std::vector<engine::Ref<engine::GameObject>> Items;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void StartFill();
    void EnableItem();
    void DisableItems();
    void ShowRewarded();
    void ResetFill();
    void GrantReward();

    static void Reflect(engine::TypeBuilder<VideoReward>& t);

private:
    void ScheduleNextOffer();
};

}  // namespace game
