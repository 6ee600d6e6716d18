#include "engine/data/JsonValue.h"

#include <fstream>

namespace engine {

Value JsonToValue(const nlohmann::json& j) {
    using Json = nlohmann::json;
    switch (j.type()) {
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: return Value(int64_t(j.get<uint64_t>()));
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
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
        default: return Value();
    }
}

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Result<nlohmann::json>::Fail(file.string() + ": cannot open file");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        return Result<nlohmann::json>::Fail(file.string() + ": syntax error: " + e.what());
    }
}

}  // namespace engine
