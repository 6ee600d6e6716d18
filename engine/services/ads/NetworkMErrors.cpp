/*
 * Maps network M's error codes to their names and back through one table, so both directions
 * agree.
 */
#include "engine/services/ads/NetworkMErrors.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// The size must equal the number of rows. A larger one would leave an entry with a null name,
// which the parser would then compare against.
constexpr std::array<std::pair<NetworkMErrorCode, const char*>, 11> kNames = {{
    {NetworkMErrorCode::Unspecified, "Unspecified"},
    {NetworkMErrorCode::NoFill, "NoFill"},
    {NetworkMErrorCode::AdLoadFailed, "AdLoadFailed"},
    {NetworkMErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
    {NetworkMErrorCode::NotInitialized, "NotInitialized"},
    {NetworkMErrorCode::NetworkError, "NetworkError"},
    {NetworkMErrorCode::NetworkTimeout, "NetworkTimeout"},
    {NetworkMErrorCode::NoNetwork, "NoNetwork"},
    {NetworkMErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {NetworkMErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {NetworkMErrorCode::AdDisplayFailed, "AdDisplayFailed"},
}};
}  // namespace

const char* NetworkMErrorCodeName(NetworkMErrorCode code) {
    for (const auto& [c, name] : kNames)
        if (c == code) return name;
    // A code without a row also reads as "Unspecified".
    return "Unspecified";
}

// Matches the whole name, case included: "NoFill" parses, "nofill" gives nullopt, and the caller
// picks the fallback.
std::optional<NetworkMErrorCode> ParseNetworkMErrorCode(std::string_view name) {
    for (const auto& [c, n] : kNames)
        if (name == n) return c;
    return std::nullopt;
}

}  // namespace engine
