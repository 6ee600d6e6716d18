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
