// The one JSON reader of the render module: material files.
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Value.h"

namespace engine {

namespace {
using Json = nlohmann::json;

Value ToValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned:
            return Value(int64_t(j.get<uint64_t>()));
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            for (const Json& e : j) a.push_back(ToValue(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Object o;
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), ToValue(it.value()));
            return Value(std::move(o));
        }
        default:
            return Value();
    }
}
}  // namespace

bool ReadMaterialFile(const std::filesystem::path& file, Value& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "file not found (" + file.string() + ")";
        return false;
    }
    try {
        out = ToValue(Json::parse(in));
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
