// PrefKeys: every preference key the two games share, with its type and the value that stands
// while the key is absent. One list keeps both games consistent: a coin earned in the cat game is
// spent in the chef game, and one "PlayerCat<n>" flag serves three skin choosers.
//
// Keys built at run time are not listed one by one: an index appended in decimal to "PlayerCat" or
// "PlayerGranny" (IndexedKey), and a prank item button's object name with "_Uses" or "_TotalUses"
// appended. Those read 0 when absent.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace game {

// Poop and pee stocks start full on a fresh install: absent reads as the component's maximum.
inline constexpr int kStockMaxDefault = 3;

struct PrefKeyInfo {
    std::string_view name;
    engine::PrefType type;
    int intDefault;
    float floatDefault;
};

constexpr PrefKeyInfo IntKey(std::string_view name, int defaultValue = 0) {
    return {name, engine::PrefType::Int, defaultValue, 0.0f};
}
constexpr PrefKeyInfo FloatKey(std::string_view name, float defaultValue = 0.0f) {
    return {name, engine::PrefType::Float, 0, defaultValue};
}

inline constexpr std::array kPrefKeys = {
    // Economy and progress
    IntKey("CatCoins"),
    IntKey("CatKeys"),
    IntKey("Quest"),
    IntKey("rank"),
    FloatKey("TeacherHit"),
    IntKey("Env"),
    // Skins and looks (the plain names hold the chosen index; with a number appended, ownership)
    IntKey("PlayerCat"),
    IntKey("FirstSelection"),
    IntKey("PlayerGranny"),
    IntKey("Mousebuy"),
    IntKey("priceformouse"),
    // Home furniture owned, items 0 to 9 of the home decoration in this order
    IntKey("bathtub"),
    IntKey("bed"),
    IntKey("sofa"),
    IntKey("safe"),
    IntKey("treadmil"),
    IntKey("tv"),
    IntKey("wallclock"),
    IntKey("chair"),
    IntKey("closet"),
    IntKey("swords"),
    // Stocks and stations
    IntKey("PoopCount", kStockMaxDefault),
    IntKey("PeeCount", kStockMaxDefault),
    IntKey("vehicles"),
    // Tutorials, cut scenes and first-time hints
    IntKey("FirstOpen"),
    IntKey("GameTut"),
    IntKey("StartCut"),
    IntKey("StartPanel"),
    IntKey("instPanel"),
    IntKey("lookPanel"),
    IntKey("movePanel"),
    IntKey("TutorialStatus"),
    IntKey("FirtsGrab"),
    IntKey("FirtsAttack"),
    IntKey("FirtsPunch"),
    IntKey("FirtsGun"),
    IntKey("cutscene"),
    IntKey("newtutorial"),
    // Shell, ads and consent
    IntKey("Rating"),
    IntKey("CanPlaySounds"),
    IntKey("InterInterval"),
    IntKey("ConsentAd"),
    IntKey("ConsentFormAnswer"),  // the consent SDK's record of its form's answer (game/monetisation/ConsentPrefs.h)
};

inline constexpr std::string_view kUsesSuffix = "_Uses";
inline constexpr std::string_view kTotalUsesSuffix = "_TotalUses";

// "PlayerCat" and 12 give "PlayerCat12": decimal, no leading zeros, no separator.
inline std::string IndexedKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// The listed entry for `name`, or nullptr for keys built at run time.
constexpr const PrefKeyInfo* FindPrefKey(std::string_view name) {
    for (const PrefKeyInfo& key : kPrefKeys)
        if (key.name == name) return &key;
    return nullptr;
}

}  // namespace game
