/*
 * Loads, unlocks and claims achievements, and keeps each row's claim button in step with its
 * record. The manager owns the records and the star total; a row holds only an index into them. A
 * click goes from the row through RowRecord to the manager's Claim, then back to Refresh. A record
 * moves one way here, from locked to unlocked to claimed, and its stars are added at the last
 * step.
 */
#include "game/chef_extras/Achievements.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/shell/Required.h"

// Fills a local record and moves it to `out` only at the end, so failed input leaves `out`
// untouched. Keys other than achievementID may be absent and keep the record's defaults.
bool engine::FieldTraits<ChefMouse::AchievementData>::FromValue(const Value& v,
                                                                ChefMouse::AchievementData& out,
                                                                LoadContext& ctx, std::string& error) {
    if (!v.IsObject()) return detail::FailType(v, "an achievement record (an object)", error);
    ChefMouse::AchievementData record;
    bool hasId = false;
    for (const auto& [key, value] : v.AsObject()) {
        std::string why;
        bool ok = true;
        if (key == "achievementID") {
            ok = FieldTraits<std::string>::FromValue(value, record.achievementID, ctx, why);
            hasId = ok;
        } else if (key == "achievementName") {
            ok = FieldTraits<std::string>::FromValue(value, record.achievementName, ctx, why);
        } else if (key == "starsReward") {
            ok = FieldTraits<int>::FromValue(value, record.starsReward, ctx, why);
        } else if (key == "isUnlocked") {
            ok = FieldTraits<bool>::FromValue(value, record.isUnlocked, ctx, why);
        } else if (key == "isClaimed") {
            ok = FieldTraits<bool>::FromValue(value, record.isClaimed, ctx, why);
        } else {
            // Unknown keys are refused, so a misspelt key fails the load instead of silently
            // leaving a default.
            error = "unknown achievement key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            // Puts the key before the inner reason, giving achievement "starsReward": followed by
            // what was wrong with the value.
            error = "achievement \"" + key + "\": " + why;
            return false;
        }
    }
    if (!hasId) {
        error = "an achievement record needs its \"achievementID\"";
        return false;
    }
    out = std::move(record);
    return true;
}

// Must write exactly the keys FromValue accepts, since any other would make the saved record fail
// to load.
engine::Value engine::FieldTraits<ChefMouse::AchievementData>::ToValue(const ChefMouse::AchievementData& a) {
    Value::Object o;
    o["achievementID"] = Value(a.achievementID);
    o["achievementName"] = Value(a.achievementName);
    o["starsReward"] = Value(int64_t(a.starsReward));
    o["isUnlocked"] = Value(a.isUnlocked);
    o["isClaimed"] = Value(a.isClaimed);
    return Value(std::move(o));
}

namespace ChefMouse {

void AchievementManager::Reflect(engine::TypeBuilder<AchievementManager>& t) {
    using M = AchievementManager;
    t.Field("allAchievements", &M::allAchievements)
        .Field("totalStars", &M::totalStars)
        .Field("starstext", &M::starstext);
    t.Op("UnlockByID", &M::UnlockByID);
}

void AchievementManager::Awake() {
    engine::ClaimFirstInstance(instance, this);
    ShowStars();
}

void AchievementManager::ShowStars() {
    game::SetText(starstext, *this, "starstext", std::to_string(totalStars));
}

// Unlocks at most one record per call. Records already unlocked are passed over, so if two share
// an id, the first call unlocks the earlier and the second call the later. An id with no locked
// record left ends in the warning.
void AchievementManager::UnlockByID(std::string id) {
    for (AchievementData& record : allAchievements) {
        if (record.achievementID != id || record.isUnlocked) continue;
        record.isUnlocked = true;
        engine::Log::Info("Unlocked: " + record.achievementName);
        return;
    }
    engine::Log::Warning("Achievement ID not found: " + id);
}

// Setting isClaimed makes a repeated call return early, so a 5-star record takes a total of 10 to
// 15 once and not to 20.
void AchievementManager::Claim(AchievementData& record) {
    if (!record.isUnlocked || record.isClaimed) return;
    totalStars += record.starsReward;
    record.isClaimed = true;
    ShowStars();
    engine::Log::Info("Claimed: " + record.achievementName + " | Stars = " + std::to_string(totalStars));
}

// Returns null outside the list; with three records, 0 to 2 are valid. The pointer goes straight
// into the vector, so it must not be kept across a change to the list's size.
AchievementData* AchievementManager::Record(int index) {
    if (index < 0 || index >= int(allAchievements.size())) return nullptr;
    return &allAchievements[size_t(index)];
}

void AchievementUI::Reflect(engine::TypeBuilder<AchievementUI>& t) {
    t.Field("data", &AchievementUI::data).Field("claimButton", &AchievementUI::claimButton);
    t.Op("OnClaimClicked", &AchievementUI::OnClaimClicked).Op("Refresh", &AchievementUI::Refresh);
}

void AchievementUI::OnEnable() {
    Refresh();
}

namespace {

// The missing-manager warning has one key for all rows, while the missing-record key includes the
// object's path, so each badly set row is reported once.
AchievementData* RowRecord(const AchievementUI& row) {
    AchievementManager* manager = AchievementManager::instance.Get();
    if (!manager) {
        engine::Log::WarnOnce("AchievementUI.NoManager",
                              "AchievementUI: no AchievementManager; the row stays as it is");
        return nullptr;
    }
    AchievementData* record = manager->Record(row.data);
    if (!record)
        engine::Log::WarnOnce("AchievementUI.NoRecord." + row.gameObject().Path(),
                              "AchievementUI: no record " + std::to_string(row.data) + " for " +
                                  row.gameObject().Path() + "; the row stays as it is");
    return record;
}

}  // namespace

// The button is usable only between unlocking and claiming. It is checked first, so a row without
// one never looks up its record.
void AchievementUI::Refresh() {
    engine::Button* button = game::Required(claimButton, *this, "claimButton");
    if (!button) return;
    const AchievementData* record = RowRecord(*this);
    button->interactable = record && record->isUnlocked && !record->isClaimed;
}

void AchievementUI::OnClaimClicked() {
    // RowRecord returns a record only when the manager exists, so `instance` can be used here
    // without another check.
    if (AchievementData* record = RowRecord(*this)) AchievementManager::instance->Claim(*record);
    // Runs after the claim so the button turns off as soon as the stars are added.
    Refresh();
}

}  // namespace ChefMouse
