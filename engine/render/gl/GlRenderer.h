// GlRenderer: the desktop's whole picture of a world, one frame at a time: the 3D scene
// (SceneRenderer), the scene's UI (UiRenderer) and whatever the app adds on top with ImGui between
// BeginFrame and EndFrame (help line, frame-time overlay, ad panels). It owns the ImGui context and its
// SDL and OpenGL backends, and loads a TrueType font for the UI when the system has one (DejaVu Sans),
// else ImGui's built-in font.
//
//     renderer->BeginFrame(world);     // ImGui frame; scene drawn
//     renderer->DrawUi(world, pointer);
//     ImGui::Text(...);                // app overlays
//     renderer->EndFrame();            // ImGui drawn over the scene
//     window->Swap();
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"

struct ImFont;
struct ImGuiContext;
union SDL_Event;

namespace engine::gl {

class GlRenderer {
public:
    // Fails when the GL objects or ImGui cannot be set up.
    static Result<std::unique_ptr<GlRenderer>> Create(GlWindow& window,
                                                      const std::filesystem::path& contentDir);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // ImGui's share of an SDL event; true when ImGui wants it (typing into an overlay, say).
    bool ProcessEvent(const SDL_Event& event);
    // Starts the ImGui frame and draws the scene.
    void BeginFrame(World& world);
    void DrawUi(World& world, const UiPointer& pointer, std::span<const UiPointer> touches = {});
    // Lays the UI out (and draws it) for a window of `size` instead of this one's: layout checks at
    // window shapes the test's window does not have. `ui()` then answers for that layout.
    void DrawUiAs(World& world, glm::ivec2 size);
    void EndFrame();

    // [Units: drawable pixels] a band at the window's bottom left to the app (its controls bar): the
    // scene and the UI are drawn in the window above it, from the next frame on.
    void SetBottomInset(float pixels);
    // The window rectangle the scene and the UI are drawn in (top-left origin).
    UiRect GameScreen() const;

    SceneRenderer& scene() { return *scene_; }
    UiRenderer& ui() { return ui_; }
    glm::ivec2 viewport() const { return viewport_; }
    ImFont* uiFont() const { return uiFont_; }
    ImFont* overlayFont() const { return overlayFont_; }

private:
    GlRenderer(GlWindow& window) : window_(window) {}

    GlWindow& window_;
    std::unique_ptr<SceneRenderer> scene_;
    UiRenderer ui_;
    int bottomInset_ = 0;
    ImGuiContext* imgui_ = nullptr;
    bool sdlBackend_ = false;
    bool glBackend_ = false;
    ImFont* uiFont_ = nullptr;
    ImFont* overlayFont_ = nullptr;
    glm::ivec2 viewport_{0};
};

}  // namespace engine::gl
