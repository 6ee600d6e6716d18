/*
 * Turns JSON values into Material and Texture objects and shares them through the world's asset
 * cache. A scene field enters through a FieldTraits FromValue, which accepts null, a path or, for
 * materials, an inline object. LoadMaterial and MaterialFromValue read the material, and its
 * texture paths end in LoadTexture. Errors travel up as text that gains the file and key on the
 * way. The output pointer is written only on success, so a failed load leaves the caller's field
 * as it was.
 */
#include "engine/render/Material.h"

#include <filesystem>

#include "engine/core/AssetCache.h"
#include "engine/core/World.h"

namespace engine {

// Reads content/<path> as JSON into a Value (MaterialFile.cpp keeps the JSON parser to one file).
Result<Value> ReadMaterialFile(const std::filesystem::path& file);

// The path is checked before the cache is asked, so a refused path never gets an entry. The loader
// only builds a Texture that holds the path and opens no file, so a missing image is not reported
// here.
Result<std::shared_ptr<Texture>> LoadTexture(World& world, std::string_view path) {
    if (Status s = CheckContentPath(path); !s.ok) return Status::Fail("texture " + s.message);
    return world.assets().GetOrLoad<Texture>(
        path, [](const std::string& p) { return std::make_shared<Texture>(p); });
}

bool FieldTraits<std::shared_ptr<Texture>>::FromValue(const Value& v, std::shared_ptr<Texture>& out,
                                                      LoadContext& ctx, std::string& error) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (!v.IsString()) return detail::FailType(v, "a texture path", error);
    Result<std::shared_ptr<Texture>> t = LoadTexture(ctx.world(), v.AsString());
    if (!t.ok) {
        error = std::move(t.message);
        return false;
    }
    out = std::move(t.value);
    return true;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view slot, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(slot);
    // Null erases the entry instead of being stored, because HasTexture only looks for the key and
    // would otherwise report an empty slot as filled.
    if (!texture) {
        if (it != textures_.end()) textures_.erase(it);
        return;
    }
    if (it != textures_.end())
        it->second = std::move(texture);
    else
        textures_.emplace(std::string(slot), std::move(texture));
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    color = other.color;
    // Copies the pointers, not the images: both materials then refer to the same Texture objects.
    textures_ = other.textures_;
}

namespace {

// Unlike a texture field, a material's texture entry may not be null: whatever is not a string is
// an error. The message starts with `where` and the key, as in: materials/Skin.mat.json:
// "textures._EmissionMap": ...
bool TextureFrom(World& world, const Value& v, const std::string& where, const std::string& key,
                 std::shared_ptr<Texture>& out, std::string& error) {
    if (!v.IsString()) {
        error = where + ": \"" + key + "\" must be a texture path, not " + v.ToString();
        return false;
    }
    Result<std::shared_ptr<Texture>> t = LoadTexture(world, v.AsString());
    if (!t.ok) {
        error = where + ": \"" + key + "\": " + t.message;
        return false;
    }
    out = std::move(t.value);
    return true;
}

// Gives the short and the full form one cache key: "materials/Skin" becomes
// "materials/Skin.mat.json", and a path that already ends in ".json" is kept as it is.
std::string NormalisedMaterialPath(std::string_view path) {
    std::string p(path);
    if (!p.ends_with(".json")) p += ".mat.json";
    return p;
}

}  // namespace

// Builds a new Material on each call and does not put it in the cache; the callers choose the name
// it is shared under. The first bad entry fails the whole material, and an unknown key counts as
// bad, so a misspelt one is reported rather than dropped.
Result<std::shared_ptr<Material>> MaterialFromValue(World& world, const Value& value,
                                                    const std::string& where) {
    if (!value.IsObject())
        return Status::Fail(where + ": a material must be an object, not " + value.ToString());
    auto material = std::make_shared<Material>();
    std::string error;
    for (const auto& [key, v] : value.AsObject()) {
        if (key == "name") {
            if (!v.IsString()) return Status::Fail(where + ": \"name\" must be a string");
            material->name = v.AsString();
        } else if (key == "color") {
            // "#rrggbb[aa]", or 3 or 4 numbers 0..1
            float c[4] = {0, 0, 0, 1};
            std::string why;
            // Alpha is preset to 1 for a colour given as three numbers: [1, 0.5, 0] becomes (1,
            // 0.5, 0, 1).
            if (!detail::FloatsFromValue(v, c, 3, 4, why)) return Status::Fail(where + ": \"color\": " + why);
            material->color = Color(c[0], c[1], c[2], c[3]);
        } else if (key == "mainTexture") {
            std::shared_ptr<Texture> t;
            if (!TextureFrom(world, v, where, key, t, error)) return Status::Fail(std::move(error));
            material->SetMainTexture(std::move(t));
        } else if (key == "textures") {
            // A "_MainTex" entry in here fills the same slot as "mainTexture"; if both are given,
            // the one visited later wins.
            if (!v.IsObject())
                return Status::Fail(where + ": \"textures\" must map slot names to texture paths");
            for (const auto& [slot, path] : v.AsObject()) {
                std::shared_ptr<Texture> t;
                if (!TextureFrom(world, path, where, "textures." + slot, t, error))
                    return Status::Fail(std::move(error));
                material->SetTexture(slot, std::move(t));
            }
        } else {
            return Status::Fail(where + ": unknown material key \"" + key +
                                "\" (expected name, color, mainTexture, textures)");
        }
    }
    return material;
}

Result<std::shared_ptr<Material>> LoadMaterial(World& world, std::string_view path) {
    if (Status s = CheckContentPath(path); !s.ok) return Status::Fail("material " + s.message);
    std::string key = NormalisedMaterialPath(path);
    if (auto cached = world.assets().Find<Material>(key)) return cached;
    std::filesystem::path file = world.contentDir() / key;
    Result<Value> doc = ReadMaterialFile(file);
    if (!doc.ok) return Status::Fail(key + ": " + doc.message);
    Result<std::shared_ptr<Material>> result = MaterialFromValue(world, doc.value, key);
    if (!result.ok) return result;
    // ToValue writes this name, so it has to equal the cache key for a written field to find the
    // same Material again.
    result.value->name = key;  // the shared name is the file's path, whatever the file says
    // Reached only after the whole file was accepted, so a file that failed is read again at the
    // next request.
    world.assets().Put<Material>(key, result.value);
    return result;
}

bool FieldTraits<std::shared_ptr<Material>>::FromValue(const Value& v, std::shared_ptr<Material>& out,
                                                       LoadContext& ctx, std::string& error) {
    World& world = ctx.world();
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    if (v.IsString()) {
        // A shared inline material by name first, then a file.
        if (auto named = world.assets().Find<Material>(v.AsString())) {
            out = std::move(named);
            return true;
        }
        Result<std::shared_ptr<Material>> r = LoadMaterial(world, v.AsString());
        if (!r.ok) {
            error = std::move(r.message);
            return false;
        }
        out = std::move(r.value);
        return true;
    }
    if (v.IsObject()) {
        // When the name is already cached, the other keys of this definition are neither checked
        // nor applied.
        const Value* name = v.Find("name");
        if (name && name->IsString())
            if (auto existing = world.assets().Find<Material>(name->AsString())) {
                // Defined again by a reloaded scene: keep the one in use, with its changes.
                out = std::move(existing);
                return true;
            }
        Result<std::shared_ptr<Material>> r = MaterialFromValue(world, v, "inline material");
        if (!r.ok) {
            error = std::move(r.message);
            return false;
        }
        // Only a named material is shared. Two equal definitions without a name give two separate
        // Materials.
        if (!r.value->name.empty()) world.assets().Put<Material>(r.value->name, r.value);
        out = std::move(r.value);
        return true;
    }
    return detail::FailType(v, "a material path or an inline material", error);
}

}  // namespace engine
