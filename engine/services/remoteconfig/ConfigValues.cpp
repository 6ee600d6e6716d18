/*
 * Parses a JSON object once into typed entries and then answers typed reads from that map. Parse
 * builds a new object or returns a failure, so a bad document never leaves a half-filled set. The
 * getters go through Find, which returns an entry only when its kind matches and warns when it
 * does not; the getter then supplies the default.
 */
#include "engine/services/remoteconfig/ConfigValues.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

const char* ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default:
            return "default";
        case ConfigOrigin::Cached:
            return "cached";
        case ConfigOrigin::Remote:
            return "remote";
    }
    return "?";
}

Result<ConfigValues> ConfigValues::Parse(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        return Status::Fail(std::string("not valid JSON: ") + e.what());
    }
    if (!document.is_object())
        return Status::Fail(std::string("expected a JSON object of keys, got ") + document.type_name());
    ConfigValues result;
    // Null, array and object values are kept with kind Other: Has and Size count them, but every
    // getter warns and gives its default.
    for (const auto& [key, v] : document.items()) {
        Value value;
        value.typeName = v.type_name();
        if (v.is_boolean()) {
            value.kind = Kind::Bool;
            value.boolean = v.get<bool>();
        } else if (v.is_number()) {
            value.kind = Kind::Number;
            value.number = v.get<double>();
        } else if (v.is_string()) {
            value.kind = Kind::String;
            value.text = v.get<std::string>();
        }
        result.values_.insert_or_assign(key, std::move(value));
    }
    // The text is rebuilt, not copied: spacing goes and keys come out sorted, so { "b": 1, "a":
    // true } becomes {"a":true,"b":1}.
    result.source_ = document.dump();  // one line: a scenario string holds no line break
    return result;
}

// The pointer leads into values_, so it is good only while this object lives unchanged.
const ConfigValues::Value* ConfigValues::Find(std::string_view key, Kind wanted, const char* wantedName,
                                              std::string_view defaultText) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.kind == wanted) return &it->second;
    Log::WarnOnce("remoteconfig.type." + std::string(key),
                  "Remote configuration: '" + std::string(key) + "' is " + it->second.typeName + ", not " +
                      wantedName + "; using the default " + std::string(defaultText));
    return nullptr;
}

bool ConfigValues::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = Find(key, Kind::Bool, "a boolean", defaultValue ? "true" : "false");
    return v ? v->boolean : defaultValue;
}

float ConfigValues::GetFloat(std::string_view key, float defaultValue, float minValue) const {
    const std::string defaultText = std::to_string(defaultValue);
    const Value* v = Find(key, Kind::Number, "a number", defaultText);
    if (!v) return defaultValue;
    // Past a float's range the conversion itself would be undefined.
    const bool fits = std::abs(v->number) <= double(std::numeric_limits<float>::max());
    // Zero only fills the gap until the test below and is not returned when the number did not
    // fit. 1e39 fails fits, since a float ends near 3.4e38, and -1 fails the default minValue of
    // 0.
    const float value = fits ? float(v->number) : 0.0f;
    if (!fits || value < minValue) {
        Log::WarnOnce("remoteconfig.range." + std::string(key),
                      "Remote configuration: '" + std::string(key) + "' is " + std::to_string(v->number) +
                          ", outside its range (finite, >= " + std::to_string(minValue) +
                          "); using the default " + defaultText);
        // The default goes back untested, so callers must pass one that is itself in range.
        return defaultValue;
    }
    return value;
}

std::string ConfigValues::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key, Kind::String, "a string", "\"" + std::string(defaultValue) + "\"");
    return v ? v->text : std::string(defaultValue);
}

}  // namespace engine
