// AdsConsentFirstController: the game's consent splash on the start-up scene. On the first run it
// shows the consent panel (OK and privacy policy); once the player has pressed OK ("ConsentAd" is 1),
// every start shows the splash, whose bar fills over 5 s, and then loads the scene at build index 1
// (the menu) through the named timer "MainMenu".
//
// OK also lets the ad networks start: they wait for it (Ads_Manager::StartAfterConsent), so no ad is
// requested while the panel is up. Each press of OK stores the key again and starts another splash
// and another "MainMenu"; the first to run loads the menu.
//
// `PrivacyOpen` opens the privacy-policy link of the remote configuration. The link is outside input:
// the device opens only http/https addresses; an empty link (nothing fetched yet) does nothing.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace game {

class AdsConsentFirstController : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AdsConsentFirstController";
    // [Units: s] how long the splash shows before the menu loads
    static constexpr float kSplashSeconds = 5.0f;
    static constexpr int kMenuBuildIndex = 1;

    engine::Ref<engine::GameObject> userSplash;      // the splash with its progress bar
    engine::Ref<engine::GameObject> consentadPanel;  // the consent panel with OK and privacy buttons
    std::string PrivacyLink;                         // the privacy-policy link last opened
    engine::Ref<engine::Image> fillBar;              // the splash's bar, by its fill amount

    void Start() override;

    void LoadConsent();
    void UserSplashScreen();
    void MainMenu();
    void Okbutton();
    void PrivacyOpen();

    static void Reflect(engine::TypeBuilder<AdsConsentFirstController>& t);
};

}  // namespace game
