/*
 * Records analytics events and ad revenue in memory and, while a file path is set, also appends
 * them to that file as JSON lines. Both loggers write first and move the data into their vector
 * last, so the copy in memory is kept even when the file cannot be opened. The text they write
 * passes through JsonEscape, and the count queries read the vector, not the file.
 */
#include "engine/services/Analytics.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string JsonEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out;
}
}  // namespace

void Analytics::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::app);
        if (!out) {
            Log::WarnOnce("analytics-file", "Analytics: cannot write " + file_.string());
        } else {
            out << "{\"event\":\"" << JsonEscape(name) << "\"";
            for (const AnalyticsParam& p : params) {
                out << ",\"" << JsonEscape(p.name) << "\":";
                if (auto* i = std::get_if<int64_t>(&p.value))
                    out << *i;
                else if (auto* d = std::get_if<double>(&p.value))
                    out << *d;
                else
                    out << "\"" << JsonEscape(std::get<std::string>(p.value)) << "\"";
            }
            out << "}\n";
        }
    }
    // The moves must come after the file block, which still reads name and params.
    events_.push_back({std::move(name), std::move(params)});
}

void Attribution::TrackAdRevenue(AdRevenueRecord record) {
    if (!file_.empty()) {
        std::ofstream out(file_, std::ios::app);
        if (!out) {
            Log::WarnOnce("attribution-file", "Attribution: cannot write " + file_.string());
        } else {
            // 17 significant digits let a reader get the same double back; 0.1 is written as
            // 0.10000000000000001.
            out.precision(17);
            out << "{\"ad_revenue\":{\"network\":\"" << JsonEscape(record.monetizationNetwork)
                << "\",\"mediation\":\"" << JsonEscape(record.mediationNetwork)
                << "\",\"revenue\":" << record.revenue << ",\"currency\":\"" << JsonEscape(record.currency)
                << "\"";
            for (const auto& [name, value] : record.parameters)
                out << ",\"" << JsonEscape(name) << "\":\"" << JsonEscape(value) << "\"";
            out << "}}\n";
        }
    }
    records_.push_back(std::move(record));
}

bool Analytics::Sent(std::string_view name) const {
    return Count(name) > 0;
}

int Analytics::Count(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events_)
        if (e.name == name) ++n;
    return n;
}

}  // namespace engine
