// One hidden offscreen window and renderer shared by the image tests of an executable. SDL's offscreen
// driver draws on Mesa's software renderer with no display, so pictures are the same everywhere; a
// machine that cannot make a GL 3.3 context skips the tests with the reason.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/gl/GlRenderer.h"

// Mesa's software driver and LLVM keep allocations for the life of the process; they are not ours.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\n"
           "leak:libglapi\nleak:libdrm\nleak:libEGL.so\nleak:libGLdispatch\n";
}

namespace engine::gl::testing {

class GlTestContext {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    // Null (with the reason in `why`) when no context can be made here.
    static GlTestContext* Get(std::string& why) {
        // Never destroyed: the GL driver stays loaded until the process ends, so the sanitizer's leak
        // report can name (and skip) what the driver itself keeps.
        static GlTestContext* shared = nullptr;
        static std::string failure;
        static bool tried = false;
        if (!tried) {
            tried = true;
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            WindowOptions options;
            options.width = kWidth;
            options.height = kHeight;
            options.hidden = true;
            options.vsync = false;
            auto context = std::make_unique<GlTestContext>();
            Result<std::unique_ptr<GlWindow>> window = GlWindow::Create(options);
            failure = window.message;
            context->window = std::move(window.value);
            if (context->window) {
                Result<std::unique_ptr<GlRenderer>> renderer =
                    GlRenderer::Create(*context->window, PRANK_CONTENT_DIR);
                failure = renderer.message;
                context->renderer = std::move(renderer.value);
            }
            if (context->renderer) shared = context.release();
        }
        why = failure;
        return shared;
    }

    // Draws one frame of `world` (scene and UI) and reads it back.
    void Draw(World& world, const UiPointer& pointer = {}) {
        renderer->BeginFrame(world);
        UiPointer none = pointer;
        if (pointer.position.x < 0) none.available = false;
        renderer->DrawUi(world, none);
        renderer->EndFrame();
        window->ReadPixels(pixels, size);
        window->Swap();
    }

    // The pixel at window coordinates from the top-left.
    glm::ivec4 At(int x, int y) const {
        const size_t i = (size_t(y) * size_t(size.x) + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Pixels of a window rectangle for which `pred` holds.
    template <class Pred>
    int Count(glm::ivec2 min, glm::ivec2 max, Pred pred) const {
        int n = 0;
        for (int y = std::max(min.y, 0); y < std::min(max.y, size.y); ++y)
            for (int x = std::max(min.x, 0); x < std::min(max.x, size.x); ++x)
                if (pred(At(x, y))) ++n;
        return n;
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};
};

#define PRANK_NEED_GL(ctx)                                                 \
    std::string glWhy;                                                     \
    ::engine::gl::testing::GlTestContext* ctx = GlTestContext::Get(glWhy); \
    if (!ctx) GTEST_SKIP() << "no OpenGL 3.3 context here: " << glWhy

}  // namespace engine::gl::testing
