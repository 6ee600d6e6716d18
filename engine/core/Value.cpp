/*
 * Looks up, prints and compares dynamic values by branching on the alternative the variant holds.
 * Find lends out pointers into an object's map, while ToString calls itself on the elements of
 * arrays and objects. Equality treats the two number kinds as one.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace engine {

// The result points into this value's own map, so it goes stale once the member is erased or the
// Value is destroyed.
const Value* Value::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    auto it = AsObject().find(key);
    return it == AsObject().end() ? nullptr : &it->second;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "integer";
        case Kind::Float:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
    }
    return "?";
}

std::string Value::ToString() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return AsBool() ? "true" : "false";
        case Kind::Int:
            return std::to_string(AsInt());
        case Kind::Float: {
            // Past a float's range the float form is undefined; show the double as it came.
            const double d = AsNumber();
            if (std::isfinite(d) && std::abs(d) > double(std::numeric_limits<float>::max())) {
                char text[32];
                // The shortest form of a double takes at most 24 characters, so it fits and the
                // error code is not needed.
                auto end = std::to_chars(text, text + sizeof text, d).ptr;
                return std::string(text, end);
            }
            // Narrowing drops the digits that widening added: 0.1f is held as about 0.10000000149.
            return Format::Shortest(float(d));
        }
        case Kind::String:
            return "\"" + AsString() + "\"";
        case Kind::Array: {
            std::string s = "[";
            for (size_t i = 0; i < AsArray().size(); ++i) s += (i ? ", " : "") + AsArray()[i].ToString();
            return s + "]";
        }
        case Kind::Object: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : AsObject()) {
                s += (first ? "" : ", ") + k + ": " + v.ToString();
                first = false;
            }
            return s + "}";
        }
    }
    return "?";
}

bool Value::operator==(const Value& o) const {
    // Int 3 equals Float 3.0, and since arrays compare element by element through this operator,
    // [3] equals [3.0] too.
    if (IsNumber() && o.IsNumber()) return AsNumber() == o.AsNumber();
    return data_ == o.data_;
}

}  // namespace engine
