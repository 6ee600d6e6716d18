// Number formatting the game's texts rely on. Each helper names the rounding it uses, because the
// texts differ: a countdown rounds halves away from zero, "F0" rounds halves to even.
#pragma once

#include <string>

namespace engine::Format {

// Shortest round-trip form of a float: 1 -> "1", 2.5 -> "2.5", 0.1f -> "0.1".
std::string Shortest(float value);

// Fixed with no decimals, halves to even (2.5 -> "2", 3.5 -> "4", -0.4 -> "-0" is printed "0").
std::string F0(float value);

// Whole seconds as "00:00": the value rounded halves away from zero, zero-padded to four digits with
// a colon after the second (19.6 -> "00:20", 7.2 -> "00:07", 125 -> "01:25"). Negative shows "00:00".
std::string Countdown(float seconds);

// Minutes and seconds, "{0:00}:{1:00}": both zero-padded to at least two digits (65 s -> "01:05").
// Seconds are truncated towards zero before splitting.
std::string MinutesSeconds(float seconds);

int RoundHalfAwayFromZero(float value);
int RoundHalfToEven(float value);
int Ceiling(float value);
int Truncate(float value);

}  // namespace engine::Format
