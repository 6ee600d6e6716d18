// The chef scenes' achievements: records authored with the scene, unlocked by game events through
// their id and claimed from the achievement panel for stars that add up to the total on screen.
//
// The records are the manager's own copies (`allAchievements`), so their unlock and claim states and
// the star total live only as long as the scene: each load starts from the authored values, and
// nothing goes to saved progress. A row of the panel names its record by its place in that list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace ChefMouse {

struct AchievementData {
    std::string achievementID;    // id used to unlock it (exact, case-sensitive)
    std::string achievementName;  // shown name, used in log lines
    int starsReward = 0;          // stars paid when claimed
    bool isUnlocked = false;      // set once by an unlock
    bool isClaimed = false;       // set once by a claim
};

}  // namespace ChefMouse

// A record in a scene file: {"achievementID": "...", "achievementName": "...", "starsReward": N,
// "isUnlocked": false, "isClaimed": false}; the id is required, the rest default as above.
template <>
struct engine::FieldTraits<ChefMouse::AchievementData> {
    static constexpr const char* kName = "achievement";
    static bool FromValue(const Value& v, ChefMouse::AchievementData& out, LoadContext& ctx,
                          std::string& error);
    static Value ToValue(const ChefMouse::AchievementData& a);
};

namespace ChefMouse {

class AchievementManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AchievementManager";
    static void Reflect(engine::TypeBuilder<AchievementManager>& t);

    // The first manager of the scene (first wins).
    static inline engine::Ref<AchievementManager> instance;

    // scene
    std::vector<AchievementData> allAchievements;  // in list order
    int totalStars = 0;                            // starts at its scene value
    engine::Ref<engine::Text> starstext;           // shows totalStars

    void Awake() override;

    void UnlockByID(std::string id);
    // Only an unlocked, unclaimed record pays; any other changes nothing and logs nothing.
    void Claim(AchievementData& record);

    // The record at a place in the list, or null.
    AchievementData* Record(int index);

private:
    void ShowStars();
};

class AchievementUI : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AchievementUI";
    static void Reflect(engine::TypeBuilder<AchievementUI>& t);

    int data = 0;  // the row's record: its place in the manager's allAchievements
    engine::Ref<engine::Button> claimButton;

    void OnEnable() override;

    void OnClaimClicked();
    // The claim button is clickable exactly while the record is unlocked and not claimed. Run when the
    // row is enabled and after each claim only, so an unlock while the panel is open shows next time.
    void Refresh();
};

}  // namespace ChefMouse
