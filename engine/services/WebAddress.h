// WebAddress: the checks and encoding every address the game hands to the device goes through.
// Addresses come from scene data, settings files and the remote configuration, so they are outside
// input: only plain web pages open, and every piece of text put into a link is percent-encoded.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// [Limit: characters] longer addresses are refused as not sane.
inline constexpr size_t kMaxWebAddressLength = 2048;

// True for a non-empty http:// or https:// address (scheme in any case) with a host, at most
// kMaxWebAddressLength long, without spaces or control characters. Otherwise false, and `why` says
// what is wrong (file:, javascript:, intent:, data: and every other scheme are refused).
bool IsSafeWebAddress(std::string_view address, std::string* why = nullptr);

// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX
// (upper-case hex), so "&", "?", "#", "=", spaces and line breaks cannot change a link's meaning.
// `keep` lists further characters left as they are ("@" in a mail address).
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace engine
