// ConfigValues: one answer of the remote configuration service, a flat set of keys with boolean,
// number or string values, read by type with a default. A key that is absent gives the default
// quietly; a key whose value has the wrong type (or a number below the read's limit, or not finite)
// gives the default and logs a warning once, naming the key, so a bad value on the server is seen
// but never acted on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Status.h"

namespace engine {

enum class ConfigOrigin { Default, Cached, Remote };

// "default", "cached", "remote".
const char* ConfigOriginName(ConfigOrigin origin);

class ConfigValues {
public:
    // Accepts one JSON object of key to value; anything else is rejected whole, saying why.
    static Result<ConfigValues> Parse(std::string_view json);

    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    int Size() const { return int(values_.size()); }

    bool GetBool(std::string_view key, bool defaultValue) const;
    // [Limit: result >= minValue, finite] Configuration numbers are counts and durations, so by default
    // a negative one is refused too.
    float GetFloat(std::string_view key, float defaultValue, float minValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // The JSON text these values were parsed from ("" for none), so a recorded session can give a
    // replay the same answer.
    const std::string& Source() const { return source_; }

private:
    enum class Kind { Bool, Number, String, Other };
    struct Value {
        Kind kind = Kind::Other;
        bool boolean = false;
        double number = 0;
        std::string text;
        std::string typeName;  // the JSON type, for the warning
    };
    const Value* Find(std::string_view key, Kind wanted, const char* wantedName,
                      std::string_view defaultText) const;

    std::map<std::string, Value, std::less<>> values_;
    std::string source_;
};

}  // namespace engine
