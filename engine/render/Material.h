// Material: how a surface is drawn: a colour and named texture slots ("_MainTex", "_EmissionMap", ...).
// Materials are shared objects: every renderer that names the same material file holds the same
// Material, so changing it (a skin's texture, say) changes every object drawn with it at once.
//
// Files: content/materials/<name>.mat.json
//     {"color": "#ffffff", "mainTexture": "textures/skin_0.png",
//      "textures": {"_EmissionMap": "textures/skin_0_glow.png"}}
// A material field in a scene names such a file ("materials/Skin.mat.json", or "materials/Skin") or
// defines one inline as an object of the same form; an inline material with a "name" is shared under
// that name, so later fields can name it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/render/Texture.h"

namespace engine {

class World;

class Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";

    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    std::string name;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
    // Null for an empty slot. Setting null empties it.
    std::shared_ptr<Texture> GetTexture(std::string_view slot) const;
    void SetTexture(std::string_view slot, std::shared_ptr<Texture> texture);
    bool HasTexture(std::string_view slot) const { return textures_.find(slot) != textures_.end(); }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

    // Takes the colour and every texture slot of `other` (slots it lacks are emptied); keeps the name.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// A material file or a shared inline material by name, through the world's asset cache. A failure
// names the file and what is wrong.
Result<std::shared_ptr<Material>> LoadMaterial(World& world, std::string_view path);
// A material described by a data value (the file form above); `where` names it in messages.
Result<std::shared_ptr<Material>> MaterialFromValue(World& world, const Value& value,
                                                    const std::string& where);

template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static constexpr const char* kName = "material";
    static bool FromValue(const Value& v, std::shared_ptr<Material>& out, LoadContext& ctx,
                          std::string& error);
    // The shared name (the file path, or an inline material's name); null for an unnamed material.
    static Value ToValue(const std::shared_ptr<Material>& m) {
        return m && !m->name.empty() ? Value(m->name) : Value();
    }
};

}  // namespace engine
