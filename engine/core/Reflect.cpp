/*
 * Holds the non-template half of the field conversions: error texts, object path lookup, and
 * parsing of colours, number lists and rotations. The FieldTraits templates call these helpers
 * with a value and a place for the result. A helper that refuses a value puts the reason in
 * `error` and returns false or null, which the converters pass up to their caller.
 */
#include "engine/core/Reflect.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"

namespace engine {

namespace detail {

bool FailType(const Value& v, const char* want, std::string& error) {
    error = std::string("expected ") + want + ", got " + Value::KindName(v.kind()) + " " + v.ToString();
    return false;
}

// The bounds have different types so that one signature covers both the lowest signed 64-bit value
// and the highest unsigned one.
bool FailRange(const Value& v, long long min, unsigned long long max, std::string& error) {
    error = "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
            v.ToString();
    return false;
}

bool FailFloatRange(const Value& v, std::string& error) {
    error = "expected a number a 32-bit float can hold, got " + v.ToString();
    return false;
}

// Null is not accepted as a path here; the Ref converters handle it first, as a request to clear
// the reference.
GameObject* ResolveRefPath(const Value& v, LoadContext& ctx, std::string& error) {
    if (!v.IsString()) {
        FailType(v, "an object path", error);
        return nullptr;
    }
    GameObject* o = ctx.FindObject(v.AsString());
    if (!o) error = "dangling reference: no object at path \"" + v.AsString() + "\"";
    return o;
}

std::string PathOf(const GameObject* object) {
    return object ? object->Path() : std::string();
}

// The value must already be a string; FloatsFromValue checks that and the leading '#'. `out` is
// written only after every digit pair has parsed.
bool ParseColor(const Value& v, Color& out, std::string& error) {
    const std::string& s = v.AsString();
    if (s.size() != 7 && s.size() != 9) return FailType(v, "a colour \"#rrggbb\" or \"#rrggbbaa\"", error);
    float c[4] = {0, 0, 0, 1};
    // Each step reads the two digits after position i and fills channel i / 2. "#ff8000" gives
    // 255, 128 and 0, so (1, 0.502, 0), and alpha keeps its default of 1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        char hex[3] = {s[i + 1], s[i + 2], 0};
        char* end = nullptr;
        long byte = std::strtol(hex, &end, 16);
        // strtol stops at the first character that is not a hex digit, so a pair such as "1g" ends
        // early and is refused.
        if (end != hex + 2) return FailType(v, "a colour \"#rrggbb\" or \"#rrggbbaa\"", error);
        c[i / 2] = float(byte) / 255.0f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool FloatsFromValue(const Value& v, float* out, int minCount, int maxCount, std::string& error) {
    // Colour text is taken only where at least three floats fit, so a two-component vector refuses
    // it.
    if (v.IsString() && !v.AsString().empty() && v.AsString()[0] == '#' && maxCount >= 3) {
        Color c;
        if (!ParseColor(v, c, error)) return false;
        // With maxCount 3 the alpha is parsed and then dropped.
        for (int i = 0; i < maxCount; ++i) out[i] = c[i];
        return true;
    }
    if (!v.IsArray()) return FailType(v, "a list of numbers", error);
    const auto& a = v.AsArray();
    if (int(a.size()) < minCount || int(a.size()) > maxCount) {
        error = "expected " + std::to_string(minCount) +
                (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " +
                std::to_string(a.size());
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].IsNumber()) return FailType(a[i], "a number", error);
        if (!FitsFloat<float>(a[i].AsNumber())) return FailFloatRange(a[i], error);
        out[i] = float(a[i].AsNumber());
        // FitsFloat lets infinity and NaN through, so they are caught here, with the index of the
        // offending number. Earlier entries of `out` are already written by then.
        if (!std::isfinite(out[i])) {
            error = "number " + std::to_string(i) + " is not finite";
            return false;
        }
    }
    return true;
}

}  // namespace detail

bool FieldTraits<glm::quat>::FromValue(const Value& v, glm::quat& out, LoadContext&, std::string& error) {
    float f[4] = {0, 0, 0, 1};
    if (!detail::FloatsFromValue(v, f, 3, 4, error)) return false;
    if (v.AsArray().size() == 3)
        out = Transform::Euler({f[0], f[1], f[2]});
    else
        out = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
    return true;
}

// Writes three Euler angles, which FromValue reads back through its three-number branch.
Value FieldTraits<glm::quat>::ToValue(const glm::quat& q) {
    glm::vec3 e = Transform::ToEuler(q);
    return Value(Value::Array{double(e.x), double(e.y), double(e.z)});
}

}  // namespace engine
