// Analytics: named events with optional typed parameters. Kept in memory for tests and scenarios and,
// when a file is set, appended to it as JSON lines.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParam {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

class Analytics {
public:
    void LogEvent(std::string name, std::vector<AnalyticsParam> params = {});
    // Appends every later event to `path` as one JSON object a line; an empty path stops writing.
    void SetFile(std::filesystem::path path) { file_ = std::move(path); }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    bool Sent(std::string_view name) const;
    int Count(std::string_view name) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
    std::filesystem::path file_;
};

// Ad revenue records for the attribution service.
struct AdRevenueRecord {
    std::string network;
    std::string source;
    std::string unit;
    std::string placement;
    std::string currency;
    double revenue = 0;
};

class Attribution {
public:
    void TrackAdRevenue(AdRevenueRecord record) { records_.push_back(std::move(record)); }
    const std::vector<AdRevenueRecord>& records() const { return records_; }

private:
    std::vector<AdRevenueRecord> records_;
};

}  // namespace engine
