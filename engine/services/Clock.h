// WallClock: UTC and local calendar time, injectable so that ad intervals can be tested. The default
// follows the system clock; a test clock is set and advanced by hand.
#pragma once

#include <chrono>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    TimePoint UtcNow() const { return manual_ ? now_ : std::chrono::system_clock::now(); }
    // Local time as a UTC-based time point shifted by the zone offset.
    TimePoint LocalNow() const { return UtcNow() + localOffset_; }

    void SetManual(TimePoint now) {
        manual_ = true;
        now_ = now;
    }
    void Advance(std::chrono::duration<double> d) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
    }
    void SetLocalOffset(std::chrono::minutes offset) { localOffset_ = offset; }
    bool manual() const { return manual_; }
    std::chrono::minutes localOffset() const { return localOffset_; }

private:
    bool manual_ = false;
    TimePoint now_{};
    std::chrono::minutes localOffset_{0};
};

}  // namespace engine
