#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Log, CapturesLinesAndWarnsOnce) {
    LogCapture capture;
    Log::Info("hello world");
    Log::WarnOnce("k", "first");
    Log::WarnOnce("k", "second");
    EXPECT_TRUE(capture.Contains("lo wo"));
    EXPECT_EQ(capture.Count("first"), 1);
    EXPECT_EQ(capture.Count("second"), 0);
}

}  // namespace engine

namespace engine {

// The capture is a ring: past its size the oldest lines go, the newest stay in order, and a line's
// number keeps naming it until it is overwritten (the scenario runner's "since the scenario started").
TEST(Log, KeepsTheNewestLinesInOrderPastTheRingsSize) {
    LogCapture capture;
    const uint64_t mark = Log::Lines().written();
    const size_t extra = 10;
    for (size_t i = 0; i < Log::kKeptLines + extra; ++i) Log::Info("line " + std::to_string(i));
    const Ring<LogLine>& lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::kKeptLines);
    EXPECT_EQ(lines.front().text, "line " + std::to_string(extra));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::kKeptLines + extra - 1));
    EXPECT_EQ(lines[1].text, "line " + std::to_string(extra + 1));
    EXPECT_EQ(Log::Lines().At(mark + extra - 1), nullptr);  // overwritten
    ASSERT_NE(Log::Lines().At(mark + extra), nullptr);
    EXPECT_EQ(Log::Lines().At(mark + extra)->text, "line " + std::to_string(extra));
    EXPECT_EQ(Log::Lines().At(Log::Lines().written()), nullptr);  // not written yet

    // A line longer than a slot's buffer is kept whole.
    const std::string longLine(Log::kSlotChars * 3, 'x');
    Log::Warning(longLine);
    EXPECT_EQ(Log::Lines().back().text, longLine);
    EXPECT_EQ(Log::Lines().back().level, LogLevel::Warning);

    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().At(Log::Lines().written() - 1), nullptr);
    Log::Info("after");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines().front().text, "after");
}

}  // namespace engine
