/*
 * Runs one frame of the desktop picture around a single ImGui context. BeginFrame measures the
 * window, opens the ImGui frame and draws the 3D scene straight to GL; DrawUi adds the scene's UI
 * to ImGui's background list, and EndFrame renders everything ImGui has gathered over the scene.
 * The viewport measured in BeginFrame is shared by the later steps, so BeginFrame must come first
 * and be paired with EndFrame.
 */
#include "engine/render/gl/GlRenderer.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

namespace {

// Large glyphs scale down cleanly; the UI's texts run from about 16 to 60 reference pixels.
constexpr float kUiFontPixels = 48.0f;
constexpr float kOverlayFontPixels = 17.0f;

// Returns the first existing path, or an empty string; the error_code overload keeps an unreadable
// folder from throwing.
std::string FindFont(const char* file) {
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"}) {
        std::error_code ec;
        const std::string path = std::string(dir) + file;
        if (std::filesystem::exists(path, ec)) return path;
    }
    return {};
}

}  // namespace

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(GlWindow& window,
                                                       const std::filesystem::path& contentDir) {
    // An early return destroys this half-built object, so the destructor must cope with whatever
    // has been set up so far.
    std::unique_ptr<GlRenderer> r(new GlRenderer(window));
    Result<std::unique_ptr<SceneRenderer>> scene = SceneRenderer::Create(contentDir);
    if (!scene.ok) return Status::Fail(std::move(scene.message));
    r->scene_ = std::move(scene.value);

    IMGUI_CHECKVERSION();
    r->imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(r->imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlays is worth a file in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();

    const std::string bold = FindFont("DejaVuSans-Bold.ttf");
    const std::string regular = FindFont("DejaVuSans.ttf");
    if (!regular.empty()) r->overlayFont_ = io.Fonts->AddFontFromFileTTF(regular.c_str(), kOverlayFontPixels);
    // The overlay font is settled before the UI font because the UI font falls back to it.
    if (!r->overlayFont_) r->overlayFont_ = io.Fonts->AddFontDefault();
    if (!bold.empty()) r->uiFont_ = io.Fonts->AddFontFromFileTTF(bold.c_str(), kUiFontPixels);
    if (!r->uiFont_) {
        Log::Info("UI font: DejaVu Sans not found; using ImGui's built-in font");
        r->uiFont_ = r->overlayFont_;
    }

    r->sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    // The OpenGL backend is started only if the SDL one was, and each flag records what the
    // destructor has to shut down.
    r->glBackend_ = r->sdlBackend_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!r->glBackend_) {
        return Status::Fail("the ImGui backends did not start");
    }
    return r;
}

// The backends keep their data in the context, so they are shut down while it is current and
// before it is destroyed. A null context means Create stopped before making one.
GlRenderer::~GlRenderer() {
    if (!imgui_) return;
    ImGui::SetCurrentContext(imgui_);
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui_);
}

bool GlRenderer::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(imgui_);
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantCaptureKeyboard || io.WantTextInput;
}

void GlRenderer::BeginFrame(World& world) {
    ImGui::SetCurrentContext(imgui_);
    viewport_ = window_.DrawableSize();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Stays pushed for the app's overlays until EndFrame pops it.
    ImGui::PushFont(overlayFont_);
    scene_->Draw(world, viewport_, bottomInset_);
}

void GlRenderer::SetBottomInset(float pixels) {
    // NaN and infinity become 0, negatives become 0, and 41.6 rounds to 42.
    bottomInset_ = std::isfinite(pixels) ? int(std::lround(std::max(pixels, 0.0f))) : 0;
    ui_.SetBottomInset(float(bottomInset_));
}

UiRect GlRenderer::GameScreen() const {
    // Leaves at least one row for the scene: in a window 720 high an inset of 800 becomes 719.
    // SceneRenderer::Draw clamps in the same way, so both agree on the rectangle.
    const int bottom = std::clamp(bottomInset_, 0, std::max(viewport_.y - 1, 0));
    return {{0.0f, 0.0f}, {float(viewport_.x), float(viewport_.y - bottom)}};
}

void GlRenderer::DrawUi(World& world, const UiPointer& pointer, std::span<const UiPointer> touches) {
    ui_.Draw(world, viewport_, scene_->textures(), *ImGui::GetBackgroundDrawList(), uiFont_, pointer,
             touches);
}

void GlRenderer::DrawUiAs(World& world, glm::ivec2 size) {
    UiPointer none;
    none.available = false;
    ui_.Draw(world, size, scene_->textures(), *ImGui::GetBackgroundDrawList(), uiFont_, none);
}

void GlRenderer::EndFrame() {
    ImGui::PopFont();
    ImGui::Render();
    // The scene leaves the viewport raised above the bottom band, while ImGui draws over the whole
    // window.
    glViewport(0, 0, viewport_.x, viewport_.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::gl
