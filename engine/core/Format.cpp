/*
 * Turns floats into display text, mostly by rounding to an int first and then printing the digits.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::Format {

std::string Shortest(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0) return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

int RoundHalfAwayFromZero(float value) {
    return int(std::round(value));
}
int RoundHalfToEven(float value) {
    return int(std::nearbyint(value));
}  // default FE_TONEAREST
int Ceiling(float value) {
    return int(std::ceil(value));
}
int Truncate(float value) {
    return int(std::trunc(value));
}

std::string F0(float value) {
    // Going through int drops the sign of a zero result, so -0.4 prints "0".
    int v = RoundHalfToEven(value);
    return std::to_string(v);
}

std::string Countdown(float seconds) {
    int total = RoundHalfAwayFromZero(seconds);
    if (total < 0) total = 0;
    if (total > 9999) total = 9999;
    char buf[8];
    // The colon splits hundreds, not minutes: 125 gives 1 and 25, "01:25". The cap at 9999 keeps
    // two digits on each side.
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 100, total % 100);
    return buf;
}

std::string MinutesSeconds(float seconds) {
    // Truncation never shows a second early: 65.9 becomes 65, then "01:05".
    int total = Truncate(seconds);
    if (total < 0) total = 0;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60, total % 60);
    return buf;
}

}  // namespace engine::Format
