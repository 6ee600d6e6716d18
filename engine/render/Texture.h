// Texture: an image asset named by its content path ("textures/cat_0.png"). The desktop renderer loads
// the pixels when it first draws it and fills in the size; headless it is only a named, shared asset.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ContentPath.h"
#include "engine/core/Reflect.h"
#include "engine/core/Status.h"

namespace engine {

class World;

class Texture {
public:
    explicit Texture(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    int width = 0;   // [Units: px] 0 until the renderer has loaded it
    int height = 0;  // [Units: px]

private:
    std::string path_;
};

// The world's shared texture for `path` (one object per path). Fails for an empty path or one that
// leaves the content folder.
Result<std::shared_ptr<Texture>> LoadTexture(World& world, std::string_view path);

// A texture field is its content path; null clears it.
template <>
struct FieldTraits<std::shared_ptr<Texture>> {
    static constexpr const char* kName = "texture";
    static bool FromValue(const Value& v, std::shared_ptr<Texture>& out, LoadContext& ctx,
                          std::string& error);
    static Value ToValue(const std::shared_ptr<Texture>& t) { return t ? Value(t->path()) : Value(); }
};

}  // namespace engine
