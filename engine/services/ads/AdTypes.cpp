/*
 * Converts networks and formats to and from the words used in scripts. Formats are parsed by
 * comparing the text with each printed name, so the two directions cannot drift apart, and format
 * names must match in exact lower case.
 */
#include "engine/services/ads/AdTypes.h"

namespace engine {

const char* AdNetworkName(AdNetwork network) {
    return network == AdNetwork::A ? "A" : "M";
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
        case AdFormat::AppOpen:
            return "app-open";
    }
    // Reached only by a value outside the enum, for example from a bad cast.
    return "?";
}

std::optional<AdNetwork> ParseAdNetwork(std::string_view text) {
    if (text == "A" || text == "a") return AdNetwork::A;
    if (text == "M" || text == "m") return AdNetwork::M;
    return std::nullopt;
}

std::optional<AdFormat> ParseAdFormat(std::string_view text) {
    for (int i = 0; i < kAdFormatCount; ++i)
        if (text == AdFormatName(AdFormat(i))) return AdFormat(i);
    return std::nullopt;
}

}  // namespace engine
