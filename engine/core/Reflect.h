// Field conversions between data values and component fields. Supported: bool, integers, floats,
// std::string, glm vectors (arrays [x, y, z]), glm::quat (Euler degrees [x, y, z] or [x, y, z, w]),
// Color (RGBA 0..1 array or "#rrggbb[aa]"), enums (an integer or a name from EnumNames<E>),
// Ref<GameObject>, Ref<Transform> and Ref<SomeComponent> (a path of object names from a root; null
// clears), and std::vector of any of these. Other modules specialise FieldTraits for their asset types.
#pragma once

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

using Color = glm::vec4;

// Names for an enum's values in data files, in declaration order: specialise with
//     template <> struct EnumNames<BannerPos> {
//         static constexpr const char* kList[] = {"Top", "TopLeft"};
//         static constexpr std::span<const char* const> kNames{kList};
//     };
template <class E>
struct EnumNames {
    // Without a specialisation the list is empty, so the enum is read from integers only and every
    // name is refused.
    static constexpr std::span<const char* const> kNames{};
};

namespace detail {
// The Fail functions fill in `error` and return false, so a converter can refuse a value in a
// single return statement.
bool FailType(const Value& v, const char* want, std::string& error);
bool FailRange(const Value& v, long long min, unsigned long long max, std::string& error);
bool FailFloatRange(const Value& v, std::string& error);
// Converting a double outside a float's range to float is undefined: such values are refused.
template <class T>
bool FitsFloat(double d) {
    // For float, 1e39 is refused because the largest float is about 3.4e38. Infinity and NaN pass
    // because they convert without undefined behaviour; a caller that can't use them must check
    // for them itself.
    return !std::isfinite(d) || std::abs(d) <= double(std::numeric_limits<T>::max());
}
GameObject* ResolveRefPath(const Value& v, LoadContext& ctx, std::string& error);
// Gives an empty string for a null object.
std::string PathOf(const GameObject* object);
// Accepts between minCount and maxCount numbers and leaves entries past the end of a shorter list
// as the caller set them. `out` needs room for maxCount floats and may be partly written on
// failure, so callers pass a scratch array and copy it on success.
bool FloatsFromValue(const Value& v, float* out, int minCount, int maxCount, std::string& error);
bool ParseColor(const Value& v, Color& out, std::string& error);
}  // namespace detail

// Strictly a boolean: an integer 0 or 1 is refused, not converted.
template <>
struct FieldTraits<bool> {
    static constexpr const char* kName = "bool";
    static bool FromValue(const Value& v, bool& out, LoadContext&, std::string& error) {
        if (!v.IsBool()) return detail::FailType(v, "true or false", error);
        out = v.AsBool();
        return true;
    }
    static Value ToValue(bool b) { return Value(b); }
};

// Covers every integer width with one template. bool counts as integral in C++, so it is excluded
// here to leave its own specialisation as the only match.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* kName = "int";
    static bool FromValue(const Value& v, T& out, LoadContext&, std::string& error) {
        if (!v.IsInt()) return detail::FailType(v, "an integer", error);
        // in_range compares the mathematical values, so -1 is refused for an unsigned field
        // instead of wrapping. For a uint8_t field, 300 fails with the allowed range 0 to 255 in
        // the message.
        if (!std::in_range<T>(v.AsInt()))
            return detail::FailRange(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), error);
        out = T(v.AsInt());
        return true;
    }
    static Value ToValue(T i) { return Value(int64_t(i)); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* kName = "float";
    static bool FromValue(const Value& v, T& out, LoadContext&, std::string& error) {
        if (!v.IsNumber()) return detail::FailType(v, "a number", error);
        // The check has to come before the cast below, which would be undefined for a finite value
        // too large for T. For a double field it passes every number.
        if (!detail::FitsFloat<T>(v.AsNumber())) return detail::FailFloatRange(v, error);
        out = T(v.AsNumber());
        return true;
    }
    static Value ToValue(T f) { return Value(double(f)); }
};

// Takes an integer or a name. An integer only has to fit the underlying type; it isn't checked
// against the enumerators, so code that uses the field must cope with values that have no name.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kName = "enum";
    static bool FromValue(const Value& v, E& out, LoadContext&, std::string& error) {
        if (v.IsInt()) {
            using U = std::underlying_type_t<E>;
            if (!std::in_range<U>(v.AsInt()))
                return detail::FailRange(v, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(),
                                         error);
            out = E(v.AsInt());
            return true;
        }
        if (v.IsString()) {
            auto names = EnumNames<E>::kNames;
            for (size_t i = 0; i < names.size(); ++i)
                if (v.AsString() == names[i]) {
                    // The name's position in the list becomes the value, so the enumerators must
                    // count up from 0 without gaps, in the same order as kList. With {"Top",
                    // "TopLeft"}, the text "TopLeft" gives E(1).
                    out = E(i);
                    return true;
                }
        }
        // Reached by a string that matches no name as well as by a value of the wrong kind.
        return detail::FailType(v, "an enum value (integer or name)", error);
    }
    // Writes the number, not the name, so it reads back even for an enum without EnumNames.
    // Reordering the enumerators changes what stored numbers mean.
    static Value ToValue(E e) { return Value(int64_t(e)); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kName = "string";
    static bool FromValue(const Value& v, std::string& out, LoadContext&, std::string& error) {
        if (!v.IsString()) return detail::FailType(v, "a string", error);
        out = v.AsString();
        return true;
    }
    static Value ToValue(const std::string& s) { return Value(s); }
};

// One template serves vectors of up to four floats, Color included, since Color is glm::vec4.
template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* kName = "vector";
    static bool FromValue(const Value& v, V& out, LoadContext&, std::string& error) {
        float f[4] = {0, 0, 0, 0};
        // Passing N as both minimum and maximum demands exactly N numbers. Parsing goes into `f`,
        // so a list that fails halfway leaves `out` unchanged.
        if (!detail::FloatsFromValue(v, f, N, N, error)) return false;
        for (int i = 0; i < N; ++i) out[i] = f[i];
        return true;
    }
    static Value ToValue(const V& vec) {
        Value::Array a;
        for (int i = 0; i < N; ++i) a.emplace_back(double(vec[i]));
        return Value(std::move(a));
    }
};

template <>
struct FieldTraits<glm::quat> {
    static constexpr const char* kName = "rotation";
    static bool FromValue(const Value& v, glm::quat& out, LoadContext&, std::string& error);
    static Value ToValue(const glm::quat& q);
};

// References are stored as object paths, so renaming or reparenting the target changes what is
// written. Resolving needs the target to be findable through the LoadContext at the time of
// reading.
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr const char* kName = "object";
    static bool FromValue(const Value& v, Ref<GameObject>& out, LoadContext& ctx, std::string& error) {
        if (v.IsNull()) {
            out.Reset();
            return true;
        }
        GameObject* o = detail::ResolveRefPath(v, ctx, error);
        // Resets even when the lookup failed, so a dangling path clears the reference as well as
        // reporting the error.
        out.Reset(o);
        return o != nullptr;
    }
    // A Ref tests false once its target is destroyed, so a reference to a destroyed object is
    // written as null.
    static Value ToValue(const Ref<GameObject>& r) { return r ? Value(detail::PathOf(r.Get())) : Value(); }
};

// Stored as the path of the object that owns the transform, so the same text can be read as a
// Ref<GameObject> or a Ref<Transform>.
template <>
struct FieldTraits<Ref<Transform>> {
    static constexpr const char* kName = "transform";
    static bool FromValue(const Value& v, Ref<Transform>& out, LoadContext& ctx, std::string& error) {
        if (v.IsNull()) {
            out.Reset();
            return true;
        }
        GameObject* o = detail::ResolveRefPath(v, ctx, error);
        // The null check comes first because transform() can't be called on a missing object.
        out.Reset(o ? &o->transform() : nullptr);
        return o != nullptr;
    }
    static Value ToValue(const Ref<Transform>& r) {
        return r ? Value(detail::PathOf(&r->gameObject())) : Value();
    }
};

// Chosen for any T derived from Component. The data names only the object, and the field's own
// type decides which of its components is meant.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kName = "component";
    static bool FromValue(const Value& v, Ref<T>& out, LoadContext& ctx, std::string& error) {
        if (v.IsNull()) {
            out.Reset();
            return true;
        }
        GameObject* o = detail::ResolveRefPath(v, ctx, error);
        if (!o) return false;
        // Takes the first component that is a T or derives from it, skipping those being
        // destroyed. It must already be attached when the reference is read, or the load fails
        // with the message below.
        T* c = o->GetComponent<T>();
        if (!c) {
            error = "object \"" + v.AsString() + "\" has no " + std::string(T::kTypeName);
            return false;
        }
        // Reached only on success, so unlike the object and transform versions a failed lookup
        // leaves the old reference in place.
        out.Reset(c);
        return true;
    }
    static Value ToValue(const Ref<T>& r) { return r ? Value(detail::PathOf(&r->gameObject())) : Value(); }
};

// Converts each item through FieldTraits<T>, so any supported type can be an item, including
// another list.
template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* kName = "list";
    static bool FromValue(const Value& v, std::vector<T>& out, LoadContext& ctx, std::string& error) {
        if (!v.IsArray()) return detail::FailType(v, "a list", error);
        // Items collect in a separate list that replaces `out` only when all of them converted. A
        // failure at any item therefore leaves the field's old contents intact, and an empty list
        // empties the field.
        std::vector<T> result;
        result.reserve(v.AsArray().size());
        for (size_t i = 0; i < v.AsArray().size(); ++i) {
            T item{};
            if (!FieldTraits<T>::FromValue(v.AsArray()[i], item, ctx, error)) {
                // Each level of nesting puts its index in front, so a bad number in a list of
                // lists reads "item 2: item 0: expected a number...", outermost first.
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    }
    static Value ToValue(const std::vector<T>& list) {
        Value::Array a;
        // Order is kept and nothing is skipped: a reference to a destroyed object still takes its
        // place as a null item, so the indices stay the same after reading back.
        for (const T& item : list) a.push_back(FieldTraits<T>::ToValue(item));
        return Value(std::move(a));
    }
};

}  // namespace engine
