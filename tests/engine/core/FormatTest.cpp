/*
 * Checks number and clock texts against a table, then the integer rounding helpers on inputs where
 * their rules matter. F0 sends ties to the even digit, Countdown rounds up and stops at zero, and
 * MinutesSeconds drops the fraction.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"

namespace engine {

TEST(Format, TextsOfTheGame) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {Format::Shortest(1), "1"},
        {Format::Shortest(2.5f), "2.5"},
        {Format::Shortest(0.1f), "0.1"},
        {Format::Shortest(-3), "-3"},
        {Format::F0(2.5f), "2"},
        {Format::F0(3.5f), "4"},
        {Format::F0(2.4f), "2"},
        {Format::Countdown(19.6f), "00:20"},
        {Format::Countdown(7.2f), "00:07"},
        {Format::Countdown(0.5f), "00:01"},
        {Format::Countdown(-1), "00:00"},
        {Format::Countdown(125), "01:25"},
        {Format::MinutesSeconds(65), "01:05"},
        {Format::MinutesSeconds(59.9f), "00:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // The same -2.5 gives -3 or -2 depending on the tie rule, so the two helpers are not
    // interchangeable.
    EXPECT_EQ(Format::RoundHalfAwayFromZero(-2.5f), -3);
    EXPECT_EQ(Format::RoundHalfToEven(-2.5f), -2);
    EXPECT_EQ(Format::Ceiling(1.01f), 2);
    EXPECT_EQ(Format::Truncate(-1.9f), -1);
}

}  // namespace engine
