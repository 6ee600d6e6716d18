// TypeInfo: what the engine knows of a component class: its name, how to make one, which per-frame
// hooks it overrides, its data fields (set by the scene loader, read by scenarios) and its operations
// (called by name from timers, buttons, animation events and scenarios).
//
// A component class declares
//     static constexpr std::string_view kTypeName = "Walker";
//     static void Reflect(engine::TypeBuilder<Walker>& t) {
//         t.Field("speed", &Walker::speed);
//         t.Op("Stop", &Walker::Stop);
//     }
// and is registered for loading by name with engine::RegisterComponent<Walker>().
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class Component;
class GameObject;
class World;
template <class T>
class TypeBuilder;

// Resolves object paths and assets while a file is loaded or a scenario argument is converted.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // An object by path from the roots being loaded (or the active scene): "Canvas/HUD/Score".
    virtual GameObject* FindObject(std::string_view path) = 0;
    virtual World& world() = 0;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    // Sets the field from a data value; false with `error` filled when the value does not fit.
    std::function<bool(Component&, const Value&, LoadContext&, std::string& error)> set;
    std::function<Value(const Component&)> get;
};

struct OpInfo {
    std::string name;
    int arity = 0;
    std::function<bool(Component&, std::span<const Value>, LoadContext*, std::string& error)> call;
};

enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    unsigned hooks = 0;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OpInfo* FindOp(std::string_view opName) const;
    bool IsA(const TypeInfo& other) const;
};

// Field conversions. Specialise FieldTraits<T> for a new field type with
//     static bool FromValue(const Value&, T&, LoadContext&, std::string& error);
//     static Value ToValue(const T&);
//     static constexpr const char* kName;
template <class T, class Enable = void>
struct FieldTraits;

// An object argument given as a path ("Canvas/Panel"); null with `error` set when not found.
GameObject* ResolveObjectArg(const Value& v, LoadContext* ctx, std::string& error);

// Operation arguments from scenario commands, buttons and animation events.
template <class T>
struct ArgTraits {
    using D = std::decay_t<T>;
    static bool FromValue(const Value& v, D& out, [[maybe_unused]] LoadContext* ctx, std::string& error) {
        if constexpr (std::is_same_v<D, bool>) {
            if (!v.IsBool()) return Fail(v, "true or false", error);
            out = v.AsBool();
        } else if constexpr (std::is_enum_v<D>) {
            if (!v.IsInt()) return Fail(v, "an integer", error);
            out = D(v.AsInt());
        } else if constexpr (std::is_integral_v<D>) {
            if (!v.IsInt()) return Fail(v, "an integer", error);
            out = D(v.AsInt());
        } else if constexpr (std::is_floating_point_v<D>) {
            if (!v.IsNumber()) return Fail(v, "a number", error);
            out = D(v.AsNumber());
        } else if constexpr (std::is_same_v<D, std::string>) {
            if (!v.IsString()) return Fail(v, "a string", error);
            out = v.AsString();
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            // Views the argument's own text, which outlives the call.
            if (!v.IsString()) return Fail(v, "a string", error);
            out = v.AsString();
        } else if constexpr (std::is_same_v<D, GameObject*>) {
            out = ResolveObjectArg(v, ctx, error);
            return out != nullptr;
        } else {
            static_assert(
                sizeof(D) == 0,
                "operation argument type not supported: use int, float, bool, string or GameObject*");
        }
        return true;
    }
    static bool Fail(const Value& v, const char* want, std::string& error) {
        error = std::string("argument ") + v.ToString() + " is not " + want;
        return false;
    }
};

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = &TypeOf<B>();
        return *this;
    }

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the component or its base");
        using Traits = FieldTraits<M>;
        FieldInfo f;
        f.name = name;
        f.typeName = Traits::kName;
        f.set = [member](Component& c, const Value& v, LoadContext& ctx, std::string& error) {
            return Traits::FromValue(v, static_cast<T&>(c).*member, ctx, error);
        };
        f.get = [member](const Component& c) { return Traits::ToValue(static_cast<const T&>(c).*member); };
        assert(!info_.FindField(name) && "field registered twice: give it one name");
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through accessors (for values with rules, like a clamped fill).
    template <class G, class S>
    TypeBuilder& Property(const char* name, G getter, S setter) {
        using M = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
        using Traits = FieldTraits<M>;
        FieldInfo f;
        f.name = name;
        f.typeName = Traits::kName;
        f.set = [setter](Component& c, const Value& v, LoadContext& ctx, std::string& error) {
            M value{};
            if (!Traits::FromValue(v, value, ctx, error)) return false;
            (static_cast<T&>(c).*setter)(value);
            return true;
        };
        f.get = [getter](const Component& c) {
            return Traits::ToValue((static_cast<const T&>(c).*getter)());
        };
        assert(!info_.FindField(name) && "field registered twice: give it one name");
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "operation must belong to the component or its base");
        OpInfo op;
        op.name = name;
        op.arity = int(sizeof...(A));
        op.call = [fn](Component& c, std::span<const Value> args, LoadContext* ctx, std::string& error) {
            return Invoke(static_cast<T&>(c), fn, args, ctx, error, std::index_sequence_for<A...>{});
        };
        assert(!info_.FindOp(name) && "operation registered twice: give it one name");
        info_.ops.push_back(std::move(op));
        return *this;
    }

private:
    template <class R, class C, class... A, size_t... I>
    static bool Invoke(T& self, R (C::*fn)(A...), std::span<const Value> args,
                       [[maybe_unused]] LoadContext* ctx, std::string& error, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) {
            error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.size());
            return false;
        }
        std::tuple<std::decay_t<A>...> converted;
        bool ok = (ArgTraits<A>::FromValue(args[I], std::get<I>(converted), ctx, error) && ...);
        if (!ok) return false;
        (self.*fn)(std::get<I>(converted)...);
        return true;
    }

    TypeInfo& info_;
};

// The hooks a type overrides, found at compile time so the frame loop only visits components that
// have something to do.
template <class T>
unsigned OverriddenHooks();

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = std::string(T::kTypeName);
        t.hooks = OverriddenHooks<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
            TypeBuilder<T> builder(t);
            T::Reflect(builder);
        }
        return t;
    }();
    return info;
}

// Name registry for the loader and scenarios.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

template <class T>
void RegisterComponent() {
    TypeRegistry::Add(TypeOf<T>());
}

}  // namespace engine
