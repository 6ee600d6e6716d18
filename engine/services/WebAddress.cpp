/*
 * Decides whether an address may be opened as a web page and encodes text for use inside links.
 * The check runs from cheap to specific: length, characters, scheme, then host, and the first
 * failure supplies the reason.
 */
#include "engine/services/WebAddress.h"

namespace engine {

namespace {
// Only text is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Returns false in every case, so a check can refuse and give its reason in one return statement;
// why may be null.
bool Refuse(std::string* why, std::string message) {
    if (why) *why = std::move(message);
    return false;
}
}  // namespace

bool IsSafeWebAddress(std::string_view address, std::string* why) {
    if (address.empty()) return Refuse(why, "the address is empty");
    if (address.size() > kMaxWebAddressLength)
        return Refuse(why,
                      "the address is longer than " + std::to_string(kMaxWebAddressLength) + " characters");
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f || c == ' ')
            return Refuse(why, "the address holds a space or a control character");
    size_t schemeEnd = 0;
    if (StartsWithNoCase(address, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(address, "http://"))
        schemeEnd = 7;
    else
        return Refuse(why, "only http and https addresses open");
    const std::string_view rest = address.substr(schemeEnd);
    const size_t hostEnd = rest.find_first_of("/?#");
    // Without a delimiter hostEnd is npos and the whole rest is taken. For "host/a@b" the
    // authority is "host", so an @ in the path is not refused.
    const std::string_view authority = rest.substr(0, hostEnd);
    // user:password@host would let a link pose as another site, so a host is all it may name.
    if (authority.empty() || authority.find('@') != std::string_view::npos || authority.front() == ':')
        return Refuse(why, "the address names no host");
    return true;
}

// Works byte by byte, so a UTF-8 é becomes %C3%A9. A percent sign becomes %25, so text that is
// already encoded would be encoded twice. A zero byte is encoded even if keep contains one.
std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes from 0x80 up, as the index into kHex
    // needs.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || (c != 0 && keep.find(char(c)) != std::string_view::npos)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
