#include "engine/render/Material.h"

#include <filesystem>

#include "engine/core/AssetCache.h"
#include "engine/core/World.h"

namespace engine {

// Reads content/<path> as JSON into a Value (MaterialFile.cpp keeps the JSON parser to one file).
bool ReadMaterialFile(const std::filesystem::path& file, Value& out, std::string& error);

std::shared_ptr<Texture> LoadTexture(World& world, std::string_view path, std::string* error) {
    std::string why;
    if (!CheckContentPath(path, why)) {
        if (error) *error = "texture " + why;
        return nullptr;
    }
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
    std::shared_ptr<Texture> t = LoadTexture(ctx.world(), v.AsString(), &error);
    if (!t) return false;
    out = std::move(t);
    return true;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
    auto it = textures_.find(slot);
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view slot, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(slot);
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
    textures_ = other.textures_;
}

namespace {

bool TextureFrom(World& world, const Value& v, const std::string& where, const std::string& key,
                 std::shared_ptr<Texture>& out, std::string& error) {
    if (!v.IsString()) {
        error = where + ": \"" + key + "\" must be a texture path, not " + v.ToString();
        return false;
    }
    std::string why;
    out = LoadTexture(world, v.AsString(), &why);
    if (!out) {
        error = where + ": \"" + key + "\": " + why;
        return false;
    }
    return true;
}

std::string NormalisedMaterialPath(std::string_view path) {
    std::string p(path);
    if (!p.ends_with(".json")) p += ".mat.json";
    return p;
}

}  // namespace

MaterialResult MaterialFromValue(World& world, const Value& value, const std::string& where) {
    MaterialResult result;
    if (!value.IsObject()) {
        result.error = where + ": a material must be an object, not " + value.ToString();
        return result;
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, v] : value.AsObject()) {
        if (key == "name") {
            if (!v.IsString()) {
                result.error = where + ": \"name\" must be a string";
                return result;
            }
            material->name = v.AsString();
        } else if (key == "color") {
            // "#rrggbb[aa]", or 3 or 4 numbers 0..1
            float c[4] = {0, 0, 0, 1};
            std::string why;
            if (!detail::FloatsFromValue(v, c, 3, 4, why)) {
                result.error = where + ": \"color\": " + why;
                return result;
            }
            material->color = Color(c[0], c[1], c[2], c[3]);
        } else if (key == "mainTexture") {
            std::shared_ptr<Texture> t;
            if (!TextureFrom(world, v, where, key, t, result.error)) return result;
            material->SetMainTexture(std::move(t));
        } else if (key == "textures") {
            if (!v.IsObject()) {
                result.error = where + ": \"textures\" must map slot names to texture paths";
                return result;
            }
            for (const auto& [slot, path] : v.AsObject()) {
                std::shared_ptr<Texture> t;
                if (!TextureFrom(world, path, where, "textures." + slot, t, result.error)) return result;
                material->SetTexture(slot, std::move(t));
            }
        } else {
            result.error = where + ": unknown material key \"" + key +
                           "\" (expected name, color, mainTexture, textures)";
            return result;
        }
    }
    result.material = std::move(material);
    return result;
}

MaterialResult LoadMaterial(World& world, std::string_view path) {
    MaterialResult result;
    std::string why;
    if (!CheckContentPath(path, why)) {
        result.error = "material " + why;
        return result;
    }
    std::string key = NormalisedMaterialPath(path);
    if (auto cached = world.assets().Find<Material>(key)) {
        result.material = std::move(cached);
        return result;
    }
    std::filesystem::path file = world.contentDir() / key;
    Value doc;
    if (!ReadMaterialFile(file, doc, why)) {
        result.error = key + ": " + why;
        return result;
    }
    result = MaterialFromValue(world, doc, key);
    if (!result.material) return result;
    result.material->name = key;  // the shared name is the file's path, whatever the file says
    world.assets().Put<Material>(key, result.material);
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
        MaterialResult r = LoadMaterial(world, v.AsString());
        if (!r.material) {
            error = r.error;
            return false;
        }
        out = std::move(r.material);
        return true;
    }
    if (v.IsObject()) {
        const Value* name = v.Find("name");
        if (name && name->IsString())
            if (auto existing = world.assets().Find<Material>(name->AsString())) {
                // Defined again by a reloaded scene: keep the one in use, with its changes.
                out = std::move(existing);
                return true;
            }
        MaterialResult r = MaterialFromValue(world, v, "inline material");
        if (!r.material) {
            error = r.error;
            return false;
        }
        if (!r.material->name.empty()) world.assets().Put<Material>(r.material->name, r.material);
        out = std::move(r.material);
        return true;
    }
    return detail::FailType(v, "a material path or an inline material", error);
}

}  // namespace engine
