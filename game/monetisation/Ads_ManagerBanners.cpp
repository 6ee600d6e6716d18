// Ads_Manager: banners, medium rectangles and app-open ads on both networks, and the revenue report
// of network M impressions. The start-up and close paths already call these by name; until the
// banner, app-open and ad analytics work lands they do nothing.
#include "game/monetisation/Ads_Manager.h"

namespace game {

void Ads_Manager::InitializeSmallBanner() {}
void Ads_Manager::InitializeSmallBanner2() {}
void Ads_Manager::InitializeMediumBanner() {}
void Ads_Manager::InitializeAppOppen() {}
void Ads_Manager::LoadAdmobSmallBanner() {}
void Ads_Manager::LoadAdmobSmallBanner2() {}
void Ads_Manager::LoadAdmobMediumBanner() {}
void Ads_Manager::LoadAdmobAppOpenAd() {}
void Ads_Manager::LoadAdmobAppOpenAd2() {}
void Ads_Manager::ShowAoopenInterClose() {}
void Ads_Manager::ShowAppOpenInterAdmobClose() {}
void Ads_Manager::OnAdRevenuePaidEvent(const std::string&, const engine::NetworkM::AdInfo&) {}

}  // namespace game
