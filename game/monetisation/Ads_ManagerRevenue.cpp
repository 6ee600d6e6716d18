// Ads_Manager: the revenue report of each paid network M impression, to the analytics service (the
// event "ad_impression") and to the attribution service (an ad revenue record).
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetisation/Ads_Manager.h"

namespace game {

void Ads_Manager::OnAdRevenuePaidEvent(const std::string&, const engine::NetworkM::AdInfo& adInfo) {
    const double revenue = adInfo.revenue;
    // A negative or non-finite amount is the network's fault; reporting it would skew every total.
    if (!std::isfinite(revenue) || revenue < 0) {
        engine::Log::WarnOnce("Ads_Manager.revenue", "Ads_Manager: an impression of " + adInfo.adFormat +
                                                         " reported revenue " + std::to_string(revenue) +
                                                         "; not reported");
        return;
    }
    world().analytics().LogEvent("ad_impression", {
                                                      {"ad_platform", std::string("AppLovin")},
                                                      {"ad_source", adInfo.networkName},
                                                      {"ad_unit_name", adInfo.adUnitIdentifier},
                                                      {"ad_format", adInfo.adFormat},
                                                      {"value", revenue},
                                                      {"currency", std::string("USD")},
                                                  });
    engine::AdRevenueRecord record;
    record.monetizationNetwork = adInfo.networkName;
    record.mediationNetwork = std::string(engine::kMediationNetworkM);
    record.revenue = revenue;
    record.currency = "USD";
    record.parameters = {{"ad_unit", adInfo.adUnitIdentifier}, {"ad_type", adInfo.adFormat}};
    world().attribution().TrackAdRevenue(std::move(record));
}

}  // namespace game
