// Analytics: named events with optional typed parameters. Kept in memory for tests and scenarios and,
// when a file is set, appended to it as JSON lines.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// An ad revenue record for the attribution service: which network filled the impression, the
// attribution service's code for the mediation network that served it, what it paid and extra
// string parameters in the order given.
struct AdRevenueRecord {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// The attribution service's codes of the mediation networks it knows.
inline constexpr std::string_view kMediationNetworkM = "applovin_max_sdk";

// Kept in memory for tests and scenarios and, when a file is set, appended to it as JSON lines.
class Attribution {
public:
    void TrackAdRevenue(AdRevenueRecord record);
    // Appends every later record to `path` as one JSON object a line; an empty path stops writing.
    void SetFile(std::filesystem::path path) { file_ = std::move(path); }
    const std::vector<AdRevenueRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }

private:
    std::vector<AdRevenueRecord> records_;
    std::filesystem::path file_;
};

}  // namespace engine
