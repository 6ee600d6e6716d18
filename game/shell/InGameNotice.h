// InGameNotice: the in-game ad notice cycle both games' managers run. Armed when play starts (the
// first notice always after kFirstSeconds), the notice shows for kShowSeconds and then the next
// promotional panel opens; a closed promotional panel or a completed quest re-arms it after the
// remote interval. The pacing stays on the manager's own named timers ("ShowInterMsg" and
// "ShowInterstitialMsg"), so scenes and scenarios keep calling and cancelling them by name; this view
// only reads and writes the manager's fields.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class Ads_Manager;
class RemoteConfigurationSetting;

class InGameNotice {
public:
    static constexpr float kFirstSeconds = 80;  // [Units: s] from arming to the first notice
    static constexpr float kShowSeconds = 3;    // [Units: s] the notice shown before the panel

    // The manager's fields the cycle uses; `owner` runs the timers, `who` names it in the log.
    struct Fields {
        engine::Component& owner;
        std::string who;
        const engine::Ref<Ads_Manager>& mediation;
        const engine::Ref<RemoteConfigurationSetting>& remoteConfig;
        const engine::Ref<engine::GameObject>& message;
        const std::vector<engine::Ref<engine::GameObject>>& panels;
        int& panelIndex;
        float& interval;  // [Units: s] the re-arming delay, read from the remote configuration
    };

    explicit InGameNotice(Fields fields) : f_(std::move(fields)) {}

    // Marks the opening cut scene seen, reads the interval and schedules the first notice.
    void Arm();
    // Shows the notice when in-game ads are on and the device is online; otherwise the cycle stays
    // off until it is re-armed.
    void Show();
    // Hides the notice and opens the next promotional panel.
    void ShowPanel();
    // A promotional panel closed: the interstitial, and re-arming. True when an ad manager is there
    // (the caller pays its close reward then, whether or not an ad showed).
    bool CloseInterstitial();
    // A quest completed: restart the cycle from the interval and show the interstitial.
    void CompleteInterstitial();

private:
    Fields f_;
};

}  // namespace game
