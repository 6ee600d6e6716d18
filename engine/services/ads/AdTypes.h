// AdTypes: the vocabulary the simulated ad server shares with the two network facades: which
// network, which format, how a load answers and what a scripted server does per network and format.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdNetwork { A, M };
inline constexpr int kAdNetworkCount = 2;

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };
inline constexpr int kAdFormatCount = 5;

// Full-screen formats cover the game while they show; banners and medium rectangles are views.
constexpr bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

// "A" / "M" and "interstitial", "rewarded", "banner", "mrec", "app-open": the names scripts use.
const char* AdNetworkName(AdNetwork network);
const char* AdFormatName(AdFormat format);
std::optional<AdNetwork> ParseAdNetwork(std::string_view text);
std::optional<AdFormat> ParseAdFormat(std::string_view text);

enum class LoadAnswer {
    Fill,    // an ad is delivered (subject to `fillRate`)
    NoFill,  // the network has no ad for the request
    Error,   // the load fails with the behaviour's error
    Hang,    // the load never answers
};

// How the simulated server answers one network's loads and shows of one format. A setting holds for
// every later request until it is changed.
struct AdBehaviour {
    LoadAnswer answer = LoadAnswer::Fill;
    double fillRate = 1.0;     // [Limit: 0..1] share of Fill answers that deliver an ad; the rest are no fill
    std::string errorName;     // network M error code name for Error answers ("" = unspecified)
    std::string errorMessage;  // the error's message (network A reports only this)
    double loadDelay = 0.0;    // [Units: s, unscaled] [Limit: >= 0] time from request to answer
    bool displayFails = false;
    std::string displayErrorName;     // network M error code name of a display failure
    std::string displayErrorMessage;  // its message
    double revenueUsd = 0.0;  // [Units: USD] [Limit: >= 0] mean revenue of one impression; 0 = format default
    // [Units: s, unscaled] network M rewarded ads watched to the end: < 0 reports the reward before
    // the closing event (the default); >= 0 reports it that long after the closing event, as real
    // networks sometimes do.
    double rewardAfterClose = -1.0;
};

}  // namespace engine
