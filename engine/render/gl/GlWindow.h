// GlWindow: an SDL2 window with an OpenGL 3.3 core context, the surface the desktop renderer draws on.
// Without a display (no X or Wayland server) it falls back to SDL's "offscreen" video driver, which
// renders to an EGL surface on Mesa's software renderer: screenshots and image tests need no display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"

struct SDL_Window;

namespace engine::gl {

struct WindowOptions {
    std::string title = "Prank Game";
    int width = 1280;  // [Units: px] [Limit: >= 64]
    int height = 720;  // [Units: px] [Limit: >= 64]
    bool fullscreen = false;
    bool vsync = true;    // frame pacing at the display rate
    bool hidden = false;  // offscreen rendering (screenshots, tests): the window is never shown
};

class GlWindow {
public:
    // Fails with SDL's message when no window or no 3.3 core context can be made.
    static Result<std::unique_ptr<GlWindow>> Create(const WindowOptions& options);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // The drawable size in pixels (a resized window changes it).
    glm::ivec2 DrawableSize() const;
    const std::string& videoDriver() const { return videoDriver_; }
    const std::string& glRenderer() const { return glRenderer_; }
    void Swap();
    void SetTitle(const std::string& title);
    // Reads the back buffer after drawing: RGBA rows from the top, `size` pixels.
    void ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const;

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string videoDriver_;
    std::string glRenderer_;
};

}  // namespace engine::gl
