/*
 * Opens an SDL window with a current OpenGL context and gives access to its surface. Create starts
 * SDL video, requests the context's properties, makes the window and then the context, and sets
 * the frame pacing. Each of these steps depends on the one before it, and a failure returns SDL's
 * message while the partly built window cleans up after itself. Drawing goes to the back buffer,
 * which ReadPixels copies and Swap presents.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::gl {

namespace {

// Tries the normal driver first, then the offscreen one, unless the environment names a driver: an
// explicit choice that fails is reported rather than replaced.
Status InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return Status::Ok();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return Status::Ok();
    // Copied at once, because the second attempt can overwrite SDL's error text and the final
    // message quotes both.
    std::string error = SDL_GetError();
    // No display and no driver asked for: draw offscreen instead of failing.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return Status::Fail(std::move(error));
    Log::Info(std::string("No display (") + error + "); rendering offscreen");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return Status::Ok();
    return Status::Fail(error + "; offscreen: " + SDL_GetError());
}

}  // namespace

Result<std::unique_ptr<GlWindow>> GlWindow::Create(const WindowOptions& options) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps process-lifetime allocations and unloads its module before exit, which the
    // leak checker would report as ours.
    __lsan::ScopedDisabler driverAllocationsAreNotLeaks;
#endif
    if (Status video = InitVideo(); !video.ok) return video;
    // These are requests for the next window and context, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines mark their shapes' pixels
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Hidden wins over fullscreen, so an offscreen run does not take over the display.
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Smaller requests, including zero and negative ones, are raised to 64.
    const int w = std::max(options.width, 64);
    const int h = std::max(options.height, 64);

    // Owned from the start, so the early returns below release the window through the destructor.
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->videoDriver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window->window_) return Status::Fail(std::string("cannot open a window: ") + SDL_GetError());
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_)
        return Status::Fail(std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Adaptive vsync first (late frames tear instead of stalling), then plain vsync.
    if (options.vsync && !options.hidden) {
        // A non-zero result means adaptive vsync is not supported.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    window->glRenderer_ = std::string(renderer ? reinterpret_cast<const char*>(renderer) : "?") + ", " +
                          (version ? reinterpret_cast<const char*>(version) : "?");
    return window;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// On a high-density display this can be larger than the size the window was created with, so GL
// viewports must use it.
glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void GlWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

// Call it before Swap, since the back buffer's contents are undefined afterwards. Both output
// arguments are overwritten.
void GlWindow::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
    size = DrawableSize();
    const size_t row = size_t(size.x) * 4;
    rgba.resize(row * size_t(size.y));
    // Packs the rows without padding, matching the `row` stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows start at the bottom; images start at the top.
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With five rows, 0 trades with 4 and 1 with 3, and row 2
    // stays where it is.
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(size.y - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
}

}  // namespace engine::gl
