// RatingSettings: the build's settings for rating, feedback and sharing, from one file in content/
// (config/rating.json): the feedback e-mail address, the store's host and each game's package id.
// Store links are built from them: https://HOST/store/apps/details?id=PACKAGE, the id percent-encoded.
//
// A missing or malformed file, or a value of the wrong shape (a host with anything but letters, digits,
// dots and dashes), is logged once naming the file and the key; the value stays empty, and what needs
// it then logs and does nothing.
#pragma once

#include <filesystem>
#include <string>

namespace game {

struct RatingSettings {
    static constexpr const char* kFile = "config/rating.json";

    std::string feedbackAddress;
    std::string storeHost;
    std::string chefPackageId;
    std::string catPackageId;

    // Reads `contentDir`/config/rating.json (read again only when the folder changes).
    static const RatingSettings& Load(const std::filesystem::path& contentDir);
    // Parses the file's text; `file` names it in messages.
    static RatingSettings Parse(const std::string& text, const std::string& file);

    // The store's app-details page of `packageId`, with `extraQuery` ("hl=en_US&gl=US") appended;
    // empty when the host or the id is missing.
    std::string StoreLink(const std::string& packageId, const std::string& extraQuery = {}) const;
};

}  // namespace game
