// ConsentPrefs: the saved-progress keys of consent (listed with every other key in
// game/shell/PrefKeys.h).
#pragma once

#include <string_view>

namespace game {

// 0 until the player pressed OK on the consent panel; any other value means accepted.
inline constexpr std::string_view kConsentAdPref = "ConsentAd";
// The consent SDK's own record of its form's answer (engine::ConsentAnswer: 0 none, 1 accepted,
// 2 declined), kept beside the game's progress as a real SDK keeps it in the app's preferences.
inline constexpr std::string_view kConsentFormAnswerPref = "ConsentFormAnswer";

}  // namespace game
