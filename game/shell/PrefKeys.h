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

// The keys by name: code reads and writes the store through these, never through a literal, so that
// every key in use is in the list below.
namespace prefkey {
inline constexpr std::string_view kCatCoins = "CatCoins";
inline constexpr std::string_view kCatKeys = "CatKeys";
inline constexpr std::string_view kQuest = "Quest";
inline constexpr std::string_view kRank = "rank";
inline constexpr std::string_view kTeacherHit = "TeacherHit";
inline constexpr std::string_view kEnv = "Env";
inline constexpr std::string_view kPlayerCat = "PlayerCat";
inline constexpr std::string_view kFirstSelection = "FirstSelection";
inline constexpr std::string_view kPlayerGranny = "PlayerGranny";
inline constexpr std::string_view kMousebuy = "Mousebuy";
inline constexpr std::string_view kPriceformouse = "priceformouse";
inline constexpr std::string_view kBathtub = "bathtub";
inline constexpr std::string_view kBed = "bed";
inline constexpr std::string_view kSofa = "sofa";
inline constexpr std::string_view kSafe = "safe";
inline constexpr std::string_view kTreadmil = "treadmil";
inline constexpr std::string_view kTv = "tv";
inline constexpr std::string_view kWallclock = "wallclock";
inline constexpr std::string_view kChair = "chair";
inline constexpr std::string_view kCloset = "closet";
inline constexpr std::string_view kSwords = "swords";
inline constexpr std::string_view kPoopCount = "PoopCount";
inline constexpr std::string_view kPeeCount = "PeeCount";
inline constexpr std::string_view kVehicles = "vehicles";
inline constexpr std::string_view kFirstOpen = "FirstOpen";
inline constexpr std::string_view kGameTut = "GameTut";
inline constexpr std::string_view kStartCut = "StartCut";
inline constexpr std::string_view kStartPanel = "StartPanel";
inline constexpr std::string_view kInstPanel = "instPanel";
inline constexpr std::string_view kLookPanel = "lookPanel";
inline constexpr std::string_view kMovePanel = "movePanel";
inline constexpr std::string_view kTutorialStatus = "TutorialStatus";
inline constexpr std::string_view kFirtsGrab = "FirtsGrab";
inline constexpr std::string_view kFirtsAttack = "FirtsAttack";
inline constexpr std::string_view kFirtsPunch = "FirtsPunch";
inline constexpr std::string_view kFirtsGun = "FirtsGun";
inline constexpr std::string_view kCutscene = "cutscene";
inline constexpr std::string_view kNewtutorial = "newtutorial";
inline constexpr std::string_view kRating = "Rating";
inline constexpr std::string_view kCanPlaySounds = "CanPlaySounds";
inline constexpr std::string_view kMusicMuted = "MusicMuted";  // the desktop's music switch; 1 silences
inline constexpr std::string_view kInterInterval = "InterInterval";
inline constexpr std::string_view kConsentAd = "ConsentAd";
}  // namespace prefkey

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
    IntKey(prefkey::kCatCoins),
    IntKey(prefkey::kCatKeys),
    IntKey(prefkey::kQuest),
    IntKey(prefkey::kRank),
    FloatKey(prefkey::kTeacherHit),
    IntKey(prefkey::kEnv),
    // Skins and looks (the plain names hold the chosen index; with a number appended, ownership)
    IntKey(prefkey::kPlayerCat),
    IntKey(prefkey::kFirstSelection),
    IntKey(prefkey::kPlayerGranny),
    IntKey(prefkey::kMousebuy),
    IntKey(prefkey::kPriceformouse),
    // Home furniture owned, items 0 to 9 of the home decoration in this order
    IntKey(prefkey::kBathtub),
    IntKey(prefkey::kBed),
    IntKey(prefkey::kSofa),
    IntKey(prefkey::kSafe),
    IntKey(prefkey::kTreadmil),
    IntKey(prefkey::kTv),
    IntKey(prefkey::kWallclock),
    IntKey(prefkey::kChair),
    IntKey(prefkey::kCloset),
    IntKey(prefkey::kSwords),
    // Stocks and stations
    IntKey(prefkey::kPoopCount, kStockMaxDefault),
    IntKey(prefkey::kPeeCount, kStockMaxDefault),
    IntKey(prefkey::kVehicles),
    // Tutorials, cut scenes and first-time hints
    IntKey(prefkey::kFirstOpen),
    IntKey(prefkey::kGameTut),
    IntKey(prefkey::kStartCut),
    IntKey(prefkey::kStartPanel),
    IntKey(prefkey::kInstPanel),
    IntKey(prefkey::kLookPanel),
    IntKey(prefkey::kMovePanel),
    IntKey(prefkey::kTutorialStatus),
    IntKey(prefkey::kFirtsGrab),
    IntKey(prefkey::kFirtsAttack),
    IntKey(prefkey::kFirtsPunch),
    IntKey(prefkey::kFirtsGun),
    IntKey(prefkey::kCutscene),
    IntKey(prefkey::kNewtutorial),
    // Shell, ads and consent
    IntKey(prefkey::kRating),
    IntKey(prefkey::kCanPlaySounds),
    IntKey(prefkey::kMusicMuted),
    IntKey(prefkey::kInterInterval),
    IntKey(prefkey::kConsentAd),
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
