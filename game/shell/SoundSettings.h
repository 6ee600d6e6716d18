// The sound switch both games read: the game managers' button, pop and footstep sounds play only while
// the preference "CanPlaySounds" is 0 or absent; any other value silences them. Music and the scene's
// own footstep players are not gated. Nothing in the game writes the key; the desktop's settings
// overlay does.
#pragma once

#include <string_view>

#include "engine/prefs/PrefStore.h"
#include "game/shell/PrefKeys.h"

namespace game {

inline constexpr std::string_view kCanPlaySoundsKey = prefkey::kCanPlaySounds;

inline bool CanPlaySounds(engine::PrefStore& prefs) {
    return prefs.GetInt(kCanPlaySoundsKey, 0) == 0;
}

// Writes the switch: on stores 0, off stores 1.
inline void SetSoundsOn(engine::PrefStore& prefs, bool on) {
    prefs.SetInt(kCanPlaySoundsKey, on ? 0 : 1);
}

// The desktop's music switch: the music players' sources are muted while "MusicMuted" is 1. The games
// never read it (their music is not gated); the desktop's options panel writes and applies it.
inline bool MusicOn(engine::PrefStore& prefs) {
    return prefs.GetInt(prefkey::kMusicMuted, 0) == 0;
}
inline void SetMusicOn(engine::PrefStore& prefs, bool on) {
    prefs.SetInt(prefkey::kMusicMuted, on ? 0 : 1);
}

}  // namespace game
