#include "apps/desktop/DesktopApp.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "apps/common/ScreenshotCommand.h"
#include "apps/desktop/AdPanel.h"
#include "apps/desktop/Controls.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/input/CameraFollow.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scenario/Scenario.h"
#include "game/shell/SoundSettings.h"

namespace app {

namespace {

constexpr float kMouseLook = 1.0f;         // [Units: look units per pixel] like a drag on the look pad
constexpr float kMaxFrameSeconds = 0.25f;  // [Units: s] a longer stall (a dragged window) is not replayed
constexpr int kFrameHistory = 120;         // frames averaged by the F3 overlay
constexpr double kToastSeconds = 2.0;

double Seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

class DesktopApp {
public:
    DesktopApp(const AppOptions& options, engine::World& world) : options_(options), world_(world) {}
    ~DesktopApp() { SetScreenshotter({}, {}); }

    bool Open(bool hidden, std::string& error) {
        engine::gl::WindowOptions wo;
        wo.width = options_.width;
        wo.height = options_.height;
        wo.fullscreen = options_.fullscreen;
        wo.vsync = options_.vsync;
        wo.hidden = hidden;
        auto window = engine::gl::GlWindow::Create(wo);
        if (!window.ok) {
            error = std::move(window.message);
            return false;
        }
        window_ = std::move(window.value);
        auto renderer = engine::gl::GlRenderer::Create(*window_, world_.contentDir());
        if (!renderer.ok) {
            error = std::move(renderer.message);
            return false;
        }
        renderer_ = std::move(renderer.value);
        engine::Log::Info("Desktop: " + window_->videoDriver() + " video, " + window_->glRenderer());
        SetScreenshotter(
            [this](const std::filesystem::path& file, std::string& e) { return Screenshot(file, e); },
            options_.screenshotDir);
        return true;
    }

    bool InBuildList(const std::string& name) const {
        for (const engine::SceneEntry& e : world_.buildList())
            if (e.name == name) return true;
        return false;
    }

    std::string BuildListNames() const {
        std::string names;
        for (const engine::SceneEntry& e : world_.buildList())
            names += (names.empty() ? "\"" : ", \"") + e.name + "\"";
        return names;
    }

    // SDL fell back to drawing offscreen: nobody would see a game played here.
    bool Offscreen() const { return window_->videoDriver() == "offscreen"; }

    int RunScenario() {
        engine::ScenarioRunner runner(world_, std::cout);
        runner.SetQuiet(options_.quiet);
        int failures = runner.RunFile(options_.scenario);
        if (!options_.screenshot.empty()) {
            std::string error;
            if (Screenshot(options_.screenshot, error))
                std::cout << "screenshot: " << options_.screenshot << "\n";
            else {
                std::cerr << "prank: " << error << "\n";
                ++failures;
            }
        }
        world_.Quit();
        return failures == 0 ? 0 : 1;
    }

    int Play() {
        world_.GetSystem<engine::AudioSystem>().UseSdlDevice();
        if (options_.scene.empty()) {
            world_.LoadScene(0);
        } else if (!InBuildList(options_.scene)) {
            std::cerr << "prank: --scene \"" << options_.scene << "\": no such scene in the build list ("
                      << BuildListNames() << ")\n";
            return 2;
        } else {
            world_.LoadScene(options_.scene);
        }
        if (!world_.lastLoadStatus().ok) {
            std::cerr << "prank: " << world_.lastLoadStatus().message << "\n";
            return 2;
        }
        double last = Seconds();
        while (running_) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) HandleEvent(event);
            const double now = Seconds();
            const float dt = float(std::min(now - last, double(kMaxFrameSeconds)));
            last = now;
            Frame(dt);
            if (!options_.vsync) SDL_Delay(1);  // no display pacing: do not spin a core flat out
        }
        world_.Quit();
        return 0;
    }

private:
    void Frame(float dt) {
        const double begin = Seconds();
        const double period = lastFrameStart_ > 0 ? begin - lastFrameStart_ : 0.0;
        lastFrameStart_ = begin;
        FollowSceneChanges();
        ApplyMovement();
        if (engine::Camera* camera = engine::Camera::Main(world_)) camera->screenSize = glm::vec2(viewport());
        world_.Step(dt);
        const double stepped = Seconds();
        Draw();
        const double drawn = Seconds();
        window_->Swap();  // waits for the display with vsync
        RecordFrame(float(period), float(stepped - begin), float(drawn - stepped));
        pointer_.pressed = pointer_.released = false;
    }

    glm::ivec2 viewport() const { return window_->DrawableSize(); }

    void Draw() {
        renderer_->BeginFrame(world_);
        const bool ad = AdPanel::Showing(world_);
        engine::gl::UiPointer pointer = pointer_;
        pointer.available = pointer_.available && !ad && !captured_;
        renderer_->DrawUi(world_, pointer);
        if (!captured_ && !ad && pointer_.pressed && !renderer_->ui().PointerOverUi()) TapWorld();
        if (captured_ && !ad) DrawCrosshair();
        DrawHelpLine();
        if (showFrameTime_) DrawFrameTime();
        DrawToast();
        adPanel_.DrawBanners(world_);
        adPanel_.Draw(world_, adCloseRequested_);
        adCloseRequested_ = false;
        renderer_->EndFrame();
    }

    bool Screenshot(const std::filesystem::path& file, std::string& error) {
        Draw();
        std::vector<uint8_t> pixels;
        glm::ivec2 size;
        window_->ReadPixels(pixels, size);
        window_->Swap();
        engine::Status written = engine::gl::WritePng(file, pixels, size);
        error = written.message;
        return written.ok;
    }

    // input
    void HandleEvent(const SDL_Event& e) {
        renderer_->ProcessEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world_.SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    world_.SetFocus(false);
                    SetCaptured(false);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key);
                break;
            case SDL_MOUSEMOTION:
                pointer_.position = ToDrawable(e.motion.x, e.motion.y);
                if (captured_)
                    input().AddLook({float(e.motion.xrel) * kMouseLook, -float(e.motion.yrel) * kMouseLook});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                HandleMouseButton(e.button);
                break;
            default:
                break;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& k) {
        const bool down = k.type == SDL_KEYDOWN;
        const Control* control = FindControl(k.keysym.sym);
        if (!control) return;
        if (control->inputKey && !k.repeat) {
            if (down)
                input().PressKey(control->inputKey);
            else
                input().ReleaseKey(control->inputKey);
        }
        if (!down || k.repeat) return;
        switch (control->action) {
            case Action::Pick:
            case Action::Push:
                PressButtonFor(world_, control->buttonOps);
                break;
            case Action::Settings: {
                if (AdPanel::Showing(world_)) {
                    adCloseRequested_ = true;
                    break;
                }
                bool opened = false;
                if (!PressButtonFor(world_, control->buttonOps, &opened)) {
                    Toast("No settings here");
                    break;
                }
                // Free the pointer to click the panel; take it back when the panel closes.
                SetCaptured(!opened && PlaysWithCapturedPointer());
                break;
            }
            case Action::TogglePointer:
                SetCaptured(!captured_);
                break;
            case Action::ToggleSound: {
                const bool on = !game::CanPlaySounds(world_.prefs());
                game::SetSoundsOn(world_.prefs(), on);
                Toast(on ? "Sounds on" : "Sounds off (music keeps playing)");
                break;
            }
            case Action::ToggleFrameTime:
                showFrameTime_ = !showFrameTime_;
                break;
            case Action::Screenshot: {
                std::string error;
                const auto file = std::filesystem::path(options_.screenshotDir) /
                                  ("shot-" + std::to_string(++screenshots_) + ".png");
                Toast(Screenshot(file, error) ? "Saved " + file.string() : error);
                break;
            }
            case Action::Quit:
                if (k.keysym.mod & KMOD_CTRL) running_ = false;
                break;
            default:
                break;
        }
    }

    void HandleMouseButton(const SDL_MouseButtonEvent& b) {
        if (b.button != SDL_BUTTON_LEFT) return;
        pointer_.position = ToDrawable(b.x, b.y);
        const bool down = b.type == SDL_MOUSEBUTTONDOWN;
        pointer_.held = down;
        (down ? pointer_.pressed : pointer_.released) = true;
        if (down && captured_ && !AdPanel::Showing(world_))
            for (const Control& c : Controls())
                if (c.action == Action::Throw) PressButtonFor(world_, c.buttonOps);
    }

    void ApplyMovement() {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const auto held = [&](Action a) {
            for (const Control& c : Controls())
                if (c.action == a)
                    return (c.key != SDLK_UNKNOWN && keys[SDL_GetScancodeFromKey(c.key)]) ||
                           (c.otherKey != SDLK_UNKNOWN && keys[SDL_GetScancodeFromKey(c.otherKey)]);
            return false;
        };
        const bool typing = ImGui::GetIO().WantTextInput;
        const float x = typing ? 0.0f : float(held(Action::MoveRight)) - float(held(Action::MoveLeft));
        const float y = typing ? 0.0f : float(held(Action::MoveForward)) - float(held(Action::MoveBack));
        if (x != axes_.x || y != axes_.y) {
            input().Move(x, y);
            axes_ = {x, y};
        }
    }

    // Scenes with a following camera are played with the mouse captured; menus with it free.
    void FollowSceneChanges() {
        if (world_.activeSceneIndex() == lastScene_) return;
        lastScene_ = world_.activeSceneIndex();
        window_->SetTitle("Prank Game - " + world_.activeSceneName());
        SetCaptured(PlaysWithCapturedPointer());
    }

    bool PlaysWithCapturedPointer() const {
        return world_.FindObjectOfType<engine::CameraFollow>() != nullptr;
    }

    void SetCaptured(bool captured) {
        if (captured == captured_) return;
        captured_ = captured;
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    }

    void TapWorld() {
        const glm::ivec2 size = viewport();
        input().TapScreen({pointer_.position.x, float(size.y) - pointer_.position.y});
    }

    glm::vec2 ToDrawable(int x, int y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
        const glm::ivec2 d = window_->DrawableSize();
        return {float(x) * float(d.x) / float(std::max(w, 1)), float(y) * float(d.y) / float(std::max(h, 1))};
    }

    engine::InputSystem& input() { return world_.GetSystem<engine::InputSystem>(); }

    // overlays
    void DrawCrosshair() {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        const glm::vec2 c = glm::vec2(viewport()) * 0.5f;
        const float r = 8.0f * std::max(1.0f, float(viewport().y) / 720.0f);
        const ImU32 col = IM_COL32(255, 255, 255, 200);
        dl->AddLine(ImVec2(c.x - r, c.y), ImVec2(c.x + r, c.y), col, 2.0f);
        dl->AddLine(ImVec2(c.x, c.y - r), ImVec2(c.x, c.y + r), col, 2.0f);
    }

    void DrawHelpLine() {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        const std::string line = HelpLine();
        const ImVec2 size = ImGui::CalcTextSize(line.c_str());
        const glm::vec2 v(viewport());
        const ImVec2 at((v.x - size.x) * 0.5f, v.y - size.y - 6.0f);
        dl->AddRectFilled(ImVec2(at.x - 8, at.y - 3), ImVec2(at.x + size.x + 8, at.y + size.y + 3),
                          IM_COL32(0, 0, 0, 140), 4.0f);
        dl->AddText(at, IM_COL32(255, 255, 255, 230), line.c_str());
    }

    void DrawFrameTime() {
        float frame = 0, step = 0, draw = 0;
        const int n = std::max(1, std::min(frames_, kFrameHistory));
        for (int i = 0; i < n; ++i) {
            frame += frameMs_[size_t(i)];
            step += stepMs_[size_t(i)];
            draw += drawMs_[size_t(i)];
        }
        frame /= float(n);
        step /= float(n);
        draw /= float(n);
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowBgAlpha(0.6f);
        ImGui::Begin(
            "Frame time", nullptr,
            ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::Text("%.2f ms a frame (%.0f fps)", frame, frame > 0 ? 1000.0f / frame : 0.0f);
        ImGui::Text("game %.2f ms (%.1f %%)   drawing %.2f ms   waiting %.2f ms", step,
                    frame > 0 ? 100.0f * step / frame : 0.0f, draw, std::max(0.0f, frame - step - draw));
        const auto& s = renderer_->scene().stats();
        ImGui::Text("%d shapes, %d effects, %d draw calls", s.shapes, s.particles, s.drawCalls);
        ImGui::Text("scene \"%s\"   %s", world_.activeSceneName().c_str(), window_->videoDriver().c_str());
        ImGui::TextDisabled("%s", window_->glRenderer().c_str());
        ImGui::End();
    }

    void Toast(std::string text) {
        toast_ = std::move(text);
        toastUntil_ = Seconds() + kToastSeconds;
    }

    void DrawToast() {
        if (toast_.empty() || Seconds() > toastUntil_) return;
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        const ImVec2 size = ImGui::CalcTextSize(toast_.c_str());
        const ImVec2 at((float(viewport().x) - size.x) * 0.5f, 40.0f);
        dl->AddRectFilled(ImVec2(at.x - 10, at.y - 5), ImVec2(at.x + size.x + 10, at.y + size.y + 5),
                          IM_COL32(0, 0, 0, 170), 4.0f);
        dl->AddText(at, IM_COL32(255, 255, 255, 255), toast_.c_str());
    }

    void RecordFrame(float periodSeconds, float stepSeconds, float drawSeconds) {
        const size_t i = size_t(frames_ % kFrameHistory);
        frameMs_[i] = periodSeconds * 1000.0f;
        stepMs_[i] = stepSeconds * 1000.0f;
        drawMs_[i] = drawSeconds * 1000.0f;
        ++frames_;
    }

    const AppOptions& options_;
    engine::World& world_;
    std::unique_ptr<engine::gl::GlWindow> window_;
    std::unique_ptr<engine::gl::GlRenderer> renderer_;
    AdPanel adPanel_;
    engine::gl::UiPointer pointer_;
    glm::vec2 axes_{0.0f};
    bool running_ = true;
    bool captured_ = false;
    bool showFrameTime_ = false;
    bool adCloseRequested_ = false;
    int lastScene_ = -2;
    std::string toast_;
    double toastUntil_ = 0;
    std::array<float, kFrameHistory> frameMs_{};  // start to start: what the player sees
    std::array<float, kFrameHistory> stepMs_{};
    std::array<float, kFrameHistory> drawMs_{};
    int frames_ = 0;
    int screenshots_ = 0;
    double lastFrameStart_ = 0;
};

}  // namespace

int RunDesktop(const AppOptions& options, engine::World& world) {
    DesktopApp app(options, world);
    std::string error;
    const bool offscreen = options.offscreen || !options.scenario.empty();
    if (!app.Open(offscreen, error)) {
        std::cerr << "prank: " << error << "\n";
        return 2;
    }
    if (!options.scenario.empty()) return app.RunScenario();
    if (app.Offscreen()) {
        std::cerr << "prank: no display to open a window on; ./scripts/play.sh runs the offscreen demo\n";
        return 2;
    }
    return app.Play();
}

}  // namespace app
