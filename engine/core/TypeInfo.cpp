/*
 * Finds component types by name, finds their fields and operations through the base chain, and
 * turns path arguments into objects. The registry stores pointers, so a TypeInfo must outlive its
 * use there; TypeOf meets this with a function-local static. TypeRegistry::Find needs an earlier
 * Add, but FindField, FindOp and IsA also work on a type that was not added.
 */
#include "engine/core/TypeInfo.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    // Built on first use, so a registration during static initialisation finds it ready.
    // std::less<> lets Find search by string_view without building a string.
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == opName) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other || t->name == other.name) return true;
    return false;
}

void TypeRegistry::Add(const TypeInfo& type) {
    // emplace keeps the first entry for a name, so adding the same type again changes nothing.
    auto [it, inserted] = Registry().emplace(type.name, &type);
    assert((inserted || it->second == &type) && "two component types share one name");
    (void)it;
    (void)inserted;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    // The map is ordered, so the list comes out sorted by name.
    for (auto& [name, t] : Registry()) all.push_back(t);
    return all;
}

GameObject* ResolveObjectArg(const Value& v, LoadContext* ctx, std::string& error) {
    if (!v.IsString()) {
        error = "argument " + v.ToString() + " is not an object path";
        return nullptr;
    }
    if (!ctx) {
        error = "object argument \"" + v.AsString() + "\" needs a scene to resolve in";
        return nullptr;
    }
    GameObject* o = ctx->FindObject(v.AsString());
    if (!o) error = "no object at path \"" + v.AsString() + "\"";
    return o;
}

}  // namespace engine
