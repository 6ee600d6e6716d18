#include "engine/data/JsonValue.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {

Value JsonToValue(const nlohmann::json& j) {
    using Json = nlohmann::json;
    switch (j.type()) {
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: {
            // Past int64 it is no integer any field can hold; as a double it is reported as out of range.
            uint64_t u = j.get<uint64_t>();
            return u <= uint64_t(INT64_MAX) ? Value(int64_t(u)) : Value(double(u));
        }
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            for (const Json& e : j) a.push_back(JsonToValue(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Object o;
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), JsonToValue(it.value()));
            return Value(std::move(o));
        }
        default:
            return Value();
    }
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Result<nlohmann::json>::Fail(file.string() + ": cannot open file");
    // Readers walk documents recursively; a limit keeps a hostile nesting from exhausting the stack.
    int deepest = 0;
    auto measure = [&deepest](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        deepest = std::max(deepest, depth);
        return true;
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in, measure);
    } catch (const nlohmann::json::parse_error& e) {
        return Result<nlohmann::json>::Fail(file.string() + ": syntax error: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is refused by the parser after the syntax passed.
        return Result<nlohmann::json>::Fail(file.string() + ": " + e.what());
    }
    if (deepest > kMaxJsonDepth)
        return Result<nlohmann::json>::Fail(file.string() + ": nested deeper than " +
                                            std::to_string(kMaxJsonDepth) + " levels");
    return doc;
}

}  // namespace engine
