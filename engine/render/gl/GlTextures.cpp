/*
 * Loads images into mipmapped GL textures and caches the outcome by content path. Both Get
 * overloads go through Load, which checks the path, decodes the file to RGBA and uploads it, or
 * falls back to one shared white texture. Failures are cached like successes, so a bad path is
 * tried and logged once. A GL context must be current for the calls and for the destructor.
 */
#include "engine/render/gl/GlTextures.h"

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

namespace {
// Returns a texture name the caller owns, and leaves it bound to the active texture unit.
uint32_t Upload(const unsigned char* rgba, int w, int h) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}
}  // namespace

GlTextures::~GlTextures() {
    // Failed entries share the white texture's name; they are skipped here so that it is deleted
    // once, below.
    for (auto& [path, entry] : entries_)
        if (entry.id && entry.id != white_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

uint32_t GlTextures::white() {
    if (!white_) {
        const unsigned char px[4] = {255, 255, 255, 255};
        white_ = Upload(px, 1, 1);
    }
    return white_;
}

// The returned reference stays good as the cache grows, because map nodes do not move.
const GlTextures::Entry& GlTextures::Load(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end()) return it->second;
    Entry entry;
    if (Status inside = CheckContentPath(path); !inside.ok) {
        Log::Warning("Texture \"" + std::string(path) + "\": " + inside.message + "; drawn white");
    } else {
        const std::string file = (contentDir_ / std::string(path)).string();
        int w = 0, h = 0, channels = 0;
        // Images are stored top row first; GL samples v = 0 at the bottom, which is what the meshes'
        // and the UI's texture coordinates expect after this flip.
        stbi_set_flip_vertically_on_load(1);
        // Asking for four channels matches the RGBA layout Upload expects, whatever the file
        // holds; `channels` receives the file's own count.
        unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            Log::Warning("Texture " + file + ": " +
                         (stbi_failure_reason() ? stbi_failure_reason() : "unreadable") + "; drawn white");
        } else {
            entry = {Upload(pixels, w, h), w, h};
            stbi_image_free(pixels);
        }
    }
    // Width and height stay 0 here, which tells a failed picture from a real 1 x 1 one.
    if (!entry.id) entry.id = white();
    return entries_.emplace(std::string(path), entry).first->second;
}

uint32_t GlTextures::Get(std::string_view path) {
    return Load(path).id;
}

uint32_t GlTextures::Get(Texture& texture) {
    const Entry& entry = Load(texture.path());
    texture.width = entry.width;
    texture.height = entry.height;
    return entry.id;
}

}  // namespace engine::gl
