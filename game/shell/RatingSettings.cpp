/*
 * Reads the rating settings from a JSON file, checks the host and builds store links from the
 * result. Load finds the file and keeps the outcome, Parse turns its text into values, and
 * StoreLink combines them on request. An empty string means "not available" throughout, so
 * failures need no separate flag.
 */
#include "game/shell/RatingSettings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/WebAddress.h"
#include "engine/services/remoteconfig/ConfigValues.h"

namespace game {

namespace {
// Refuses colons, slashes and spaces, so the host cannot bring a scheme, port or path into the
// link.
bool IsHostName(const std::string& host) {
    if (host.empty()) return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-'))
            return false;
    return true;
}
}  // namespace

RatingSettings RatingSettings::Parse(const std::string& text, const std::string& file) {
    RatingSettings s;
    engine::Result<engine::ConfigValues> values = engine::ConfigValues::Parse(text);
    if (!values) {
        engine::Log::Error(file + ": " + values.message + "; rating, feedback and sharing links are off");
        return s;
    }
    // A missing key only warns; the other values stay usable.
    for (const char* key : {"feedbackAddress", "storeHost", "chefPackageId", "catPackageId"})
        if (!values->Has(key)) engine::Log::Warning(file + ": \"" + key + "\" is missing");
    s.feedbackAddress = values->GetString("feedbackAddress", "");
    s.storeHost = values->GetString("storeHost", "");
    s.chefPackageId = values->GetString("chefPackageId", "");
    s.catPackageId = values->GetString("catPackageId", "");
    if (!s.storeHost.empty() && !IsHostName(s.storeHost)) {
        engine::Log::Error(file +
                           ": \"storeHost\" must be a host name (letters, digits, dots and dashes), not \"" +
                           s.storeHost + "\"");
        // Once cleared, the host makes StoreLink return an empty link instead of a malformed one.
        s.storeHost.clear();
    }
    return s;
}

// The returned reference is to one shared object, so loading from another folder changes what
// earlier callers see through theirs.
const RatingSettings& RatingSettings::Load(const std::filesystem::path& contentDir) {
    static std::filesystem::path loadedFrom;
    static RatingSettings settings;
    static bool loaded = false;
    if (loaded && loadedFrom == contentDir) return settings;
    // Set before reading, so a failed read is remembered too and not repeated for the same folder.
    loaded = true;
    loadedFrom = contentDir;
    const std::filesystem::path path = contentDir / kFile;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(path.string() +
                           ": cannot read the rating settings; rating, feedback and sharing links are off");
        // Drops values left from a previously loaded folder.
        settings = {};
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    settings = Parse(text.str(), path.string());
    return settings;
}

std::string RatingSettings::StoreLink(const std::string& packageId, const std::string& extraQuery) const {
    if (storeHost.empty() || packageId.empty()) return {};
    std::string link = "https://" + storeHost + "/store/apps/details?id=" + engine::PercentEncode(packageId);
    // Added unencoded, because its "=" and "&" must remain separators.
    if (!extraQuery.empty()) link += "&" + extraQuery;
    return link;
}

}  // namespace game
