// NetworkMErrors: network M reports load and display failures as error codes that have names; the
// names are what its failure logs print and what scripts use to make a load fail.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class NetworkMErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    InvalidAdUnitId = -5603,
    NotInitialized = -5000,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    AdDisplayFailed = -4205,
};

// "NoFill", "AdLoadFailed", ...: the enumerator's own name.
const char* NetworkMErrorCodeName(NetworkMErrorCode code);
std::optional<NetworkMErrorCode> ParseNetworkMErrorCode(std::string_view name);

}  // namespace engine
