#include "apps/desktop/DesktopApp.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/common/ScreenshotCommand.h"
#include "apps/desktop/AdPanel.h"
#include "apps/desktop/ConsentPanel.h"
#include "apps/desktop/Controls.h"
#include "apps/desktop/OptionsPanel.h"
#include "apps/desktop/SessionRecording.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/CameraFollow.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Ui.h"
#include "game/monetisation/ConsentServices.h"
#include "game/shell/SoundSettings.h"

namespace app {

namespace {

constexpr float kMouseLook = 1.0f;         // [Units: look units per pixel] like a drag on the look pad
constexpr float kMaxFrameSeconds = 0.25f;  // [Units: s] a longer stall (a dragged window) is not replayed
constexpr int kFrameHistory = 120;         // frames averaged by the F3 overlay
constexpr double kToastSeconds = 2.0;
constexpr double kNoticeSeconds = 3.5;    // [Units: s] a notice of the game's (the phone's toast)
constexpr double kCrashNoteSeconds = 12;  // [Units: s] the last session's crash, said at the start
constexpr float kBarMargin = 12.0f;     // [Units: drawable pixels] the controls bar's free space at each side
constexpr float kBarPadding = 3.0f;     // [Units: drawable pixels] around each of its rows
constexpr const char* kBarGap = "   ";  // between two items on one row

double Seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

class DesktopApp {
public:
    DesktopApp(const AppOptions& options, engine::World& world) : options_(options), world_(world) {}
    ~DesktopApp() { SetScreenshotter({}, {}); }

    bool Open(bool hidden, std::string& error) {
        // Fingers are handled as fingers (several at once), not also as a mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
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
        renderer_->ui().SetListener(&recording_);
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
        UseDesktopDevice();
        if (!options_.scene.empty() && !InBuildList(options_.scene)) {
            std::cerr << "prank: --scene \"" << options_.scene << "\": no such scene in the build list ("
                      << BuildListNames() << ")\n";
            return 2;
        }
        const std::string scene = options_.scene.empty() && !world_.buildList().empty()
                                      ? world_.buildList().front().name
                                      : options_.scene;
        StartRecording(scene);
        if (options_.scene.empty())
            world_.LoadScene(0);
        else
            world_.LoadScene(options_.scene);
        if (!world_.lastLoadStatus().ok) {
            std::cerr << "prank: " << world_.lastLoadStatus().message << "\n";
            return 2;
        }
        double last = Seconds();
        while (running_) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) HandleEvent(event);
            const double now = Seconds();
            const double elapsed = now - last;
            const float dt = float(std::min(elapsed, double(kMaxFrameSeconds)));
            last = now;
            MoveClock(elapsed, dt);
            Frame(dt);
            CrashIfAsked();
            if (!options_.vsync) SDL_Delay(1);  // no display pacing: do not spin a core flat out
        }
        world_.Quit();
        return 0;
    }

private:
    // The session is recorded from its start (a scenario that replays it: F9, the options panel, or
    // a crash). The wall clock is read once a frame, so the replay's clock is the same.
    void StartRecording(const std::string& scene) {
        using namespace std::chrono;
        world_.clock().SetManual(time_point_cast<milliseconds>(system_clock::now()));
        const auto folder = options_.dataFolder / "recordings";
        if (std::string note = SessionRecording::TakeCrashNote(folder); !note.empty()) {
            std::fprintf(stderr, "prank: %s\n", note.c_str());
            Toast(note, kCrashNoteSeconds);
        }
        recording_.Begin(world_, scene, options_.seed, options_.consentRegionEea, folder);
        optionsPanel_.prefWritten = [this](std::string_view key) { recording_.recorder().Pref(key); };
        optionsPanel_.saveRecording = [this] { return SaveRecording(); };
    }

    // The clock moves with the frame; a stall longer than a frame replays (the world's frame is cut
    // at kMaxFrameSeconds) as the extra whole milliseconds.
    void MoveClock(double elapsed, float dt) {
        world_.clock().Advance(std::chrono::duration<double>(double(dt)));
        const int extra = int(std::floor((elapsed - double(dt)) * 1000.0));
        if (extra <= 0) return;
        world_.clock().Advance(std::chrono::duration<double>(double(extra) / 1000.0));
        recording_.recorder().ClockAdvance(extra);
    }

    std::string SaveRecording() {
        std::string said = recording_.Save();
        Toast(said, kNoticeSeconds);
        return said;
    }

    // Developer aids (--crash-after, --throw-after): a crash on purpose, between two frames, so the
    // crash file can be checked against a replay.
    void CrashIfAsked() {
#if PRANK_DEVELOPER_AIDS
        const double played = world_.time().unscaledTime;
        if (options_.throwAfter > 0 && played >= options_.throwAfter)
            throw std::runtime_error("--throw-after " + std::to_string(options_.throwAfter) + " s");
        if (options_.crashAfter > 0 && played >= options_.crashAfter) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;  // NOLINT: the crash asked for
        }
#endif
    }

    void PressRecorded(engine::Button& button) {
        recordPress_(button);
        button.Press();
    }

    // The device's requests done for real: addresses and mailto: links through the system's opener,
    // the clipboard through SDL's. Share and network settings keep the device's own desktop behaviour
    // (copy with a notice; a notice). The consent SDK's region comes from the settings.
    void UseDesktopDevice() {
        engine::DevicePlatform& platform = world_.device().platform;
        platform.openAddress = [](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) == 0) return true;
            engine::Log::Error(std::string("Desktop: SDL_OpenURL failed: ") + SDL_GetError());
            return false;
        };
        platform.setClipboard = [](const std::string& text) {
            return SDL_SetClipboardText(text.c_str()) == 0;
        };
        world_.GetSystem<game::ConsentServices>().service().SetRegion(
            options_.consentRegionEea ? engine::ConsentRegion::EEA : engine::ConsentRegion::Other);
    }

    void Frame(float dt) {
        const double begin = Seconds();
        const double period = lastFrameStart_ > 0 ? begin - lastFrameStart_ : 0.0;
        lastFrameStart_ = begin;
        FollowSceneChanges();
        ApplyMovement();
        FeedPointer();
        if (engine::Camera* camera = engine::Camera::Main(world_)) camera->screenSize = GameScreenSize();
        recording_.recorder().Step(dt);  // steps the world
        FollowModalPanels();
        optionsPanel_.ApplyMusic(world_);
        const double stepped = Seconds();
        Draw();
        const double drawn = Seconds();
        window_->Swap();  // waits for the display with vsync
        RecordFrame(float(period), float(stepped - begin), float(drawn - stepped));
        pointer_.pressed = pointer_.released = false;
        std::erase_if(touches_, [](const engine::gl::UiPointer& t) { return t.released; });
        for (engine::gl::UiPointer& t : touches_) t.pressed = false;
    }

    glm::ivec2 viewport() const {
        return window_->DrawableSize();
    }

    void Draw() {
        renderer_->BeginFrame(world_);
        // The controls bar has the window's bottom to itself: the game's screen (its UI and the ad
        // strips) is the window above it.
        LayOutControlsBar();
        renderer_->SetBottomInset(barHeight_);
        const engine::gl::UiRect screen = renderer_->GameScreen();
        adPanel_.SetScreen(screen.min.x, screen.min.y, screen.max.x, screen.max.y);
        const bool ad = AdPanel::Showing(world_) || ConsentPanel::Showing(world_);
        // A click on an ad strip goes to its network, not to the UI or the world below it.
        const bool onBanner =
            !captured_ && !ad && pointer_.pressed &&
            adPanel_.ClickBanner(world_, pointer_.position.x, pointer_.position.y, &clicked_);
        if (onBanner) recording_.recorder().Command(clicked_);
        engine::gl::UiPointer pointer = pointer_;
        pointer.available =
            pointer_.available && !ad && !captured_ && !onBanner && !ImGui::GetIO().WantCaptureMouse;
        for (engine::gl::UiPointer& t : touches_) t.available = !ad;
        renderer_->DrawUi(world_, pointer, touches_);
        if (!captured_ && !ad && !onBanner && pointer_.pressed && !renderer_->ui().PointerOverUi())
            TapWorld(pointer_.position);
        // A finger that lands off the controls taps the world, as a tap on a phone does.
        for (const engine::gl::UiPointer& t : touches_)
            if (!ad && t.pressed && !renderer_->ui().OverUi(t.position)) TapWorld(t.position);
        if (captured_ && !ad) DrawCrosshair();
        DrawControlsBar();
        optionsPanel_.Draw(world_, glm::vec2(viewport()), PauseOpen(), Fullscreen(),
                           [this] { ToggleFullscreen(); });
        if (showFrameTime_) DrawFrameTime();
        FollowNotices();
        DrawToast();
        if (!ad) adPanel_.DrawBanners(world_);  // a full-screen ad covers the strips
        if (const char* outcome = adPanel_.Draw(world_, adCloseRequested_))
            recording_.recorder().Command(outcome);
        adCloseRequested_ = false;
        if (const char* answer = consentPanel_.Draw(world_)) recording_.recorder().Command(answer);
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
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    recording_.recorder().Command("focus gained");
                    world_.SetFocus(true);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    recording_.recorder().Command("focus lost");
                    world_.SetFocus(false);
                    capture_.Release();
                    ApplyCapture();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key);
                break;
            case SDL_MOUSEMOTION:
                pointer_.position = ToDrawable(e.motion.x, e.motion.y);
                if (captured_) {
                    const glm::vec2 look{float(e.motion.xrel) * kMouseLook,
                                         -float(e.motion.yrel) * kMouseLook};
                    recording_.recorder().Look(look.x, look.y);
                    input().AddLook(look);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                HandleMouseButton(e.button);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(e.tfinger);
                break;
            default:
                break;
        }
    }

    void HandleKey(const SDL_KeyboardEvent& k) {
        const bool down = k.type == SDL_KEYDOWN;
        const SDL_Keycode key = k.keysym.sym;
        const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (down && !k.repeat && enter && (k.keysym.mod & KMOD_ALT)) {
            ToggleFullscreen();
            return;
        }
        // A panel waiting for an answer takes Enter and Space for its main button (Space does not jump).
        if ((enter || key == SDLK_SPACE) && !AdPanel::Showing(world_))
            if (engine::ModalPanel* top = engine::ModalPanel::Top(world_, modalScratch_, true)) {
                if (down && !k.repeat)
                    if (engine::Button* main = top->MainButton()) PressRecorded(*main);
                return;
            }
        const Control* control = FindControl(k.keysym.sym);
        if (!control) return;
        if (control->inputKey && !k.repeat) {
            recording_.recorder().Key(control->inputKey, down);
            if (down)
                input().PressKey(control->inputKey);
            else
                input().ReleaseKey(control->inputKey);
        }
        if (!down || k.repeat) return;
        switch (control->action) {
            case Action::Pick:
            case Action::Push:
                PressButtonFor(world_, control->buttonOps, nullptr, recordPress_);
                break;
            case Action::Settings: {
                if (AdPanel::Showing(world_)) {
                    adCloseRequested_ = true;
                    break;
                }
                if (optionsPanel_.open) {
                    optionsPanel_.open = false;
                    break;
                }
                // The game's pause panel where it has one (the options show beside it), else ours.
                bool opened = false;
                if (!PressButtonFor(world_, control->buttonOps, &opened, recordPress_))
                    optionsPanel_.open = true;
                break;
            }
            case Action::TogglePointer:
                capture_.Toggle();
                ApplyCapture();
                break;
            case Action::ToggleSound: {
                const bool on = !game::CanPlaySounds(world_.prefs());
                game::SetSoundsOn(world_.prefs(), on);
                recording_.recorder().Pref(game::kCanPlaySoundsKey);
                Toast(on ? "Sounds on" : "Sounds off (music keeps playing)");
                break;
            }
            case Action::ToggleFrameTime:
                showFrameTime_ = !showFrameTime_;
                break;
            case Action::ToggleNetwork: {
                engine::Device& device = world_.device();
                const bool online = !device.IsOnline();
                recording_.recorder().Command(online ? "network on" : "network off");
                device.reachability = online ? engine::NetworkReachability::ViaLocalArea
                                             : engine::NetworkReachability::NotReachable;
                Toast(online ? "Network on"
                             : "Network off (simulated): ads, videos and the store are offline");
                break;
            }
            case Action::Fullscreen:
                ToggleFullscreen();
                break;
            case Action::Screenshot: {
                std::string error;
                const auto file = std::filesystem::path(options_.screenshotDir) /
                                  ("shot-" + std::to_string(++screenshots_) + ".png");
                Toast(Screenshot(file, error) ? "Saved " + file.string() : error);
                break;
            }
            case Action::SaveRecording:
                SaveRecording();
                break;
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
                if (c.action == Action::Throw) PressButtonFor(world_, c.buttonOps, nullptr, recordPress_);
    }

    // Fingers on a touch screen reach the on-screen stick, look pad and buttons each on its own, so
    // one thumb walks while the other looks and a third finger taps Pick.
    void HandleFinger(const SDL_TouchFingerEvent& f) {
        const glm::vec2 at = glm::vec2(f.x, f.y) * glm::vec2(viewport());
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const engine::gl::UiPointer& t) { return t.id == int64_t(f.fingerId); });
        if (f.type == SDL_FINGERDOWN) {
            if (it == touches_.end()) it = touches_.insert(touches_.end(), engine::gl::UiPointer{});
            it->id = int64_t(f.fingerId) == -1 ? -2 : int64_t(f.fingerId);  // -1 is the mouse's
            it->position = at;
            it->pressed = it->held = true;
            it->released = false;
            return;
        }
        if (it == touches_.end()) return;
        it->position = at;
        if (f.type == SDL_FINGERUP) {
            it->held = false;
            it->released = true;
        }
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
            recording_.recorder().Move(x, y);
            input().Move(x, y);
            axes_ = {x, y};
        }
    }

    // The free mouse is the game's pointer (a dial's knob, a shape traced by holding the button), in the
    // UI's reference pixels of the last frame. While it is captured for looking it is not a pointer:
    // its button throws instead, so it reads as let go.
    void FeedPointer() {
        engine::InputSystem& in = input();
        const engine::gl::UiRenderer& ui = renderer_->ui();
        engine::SessionRecorder& recorder = recording_.recorder();
        const glm::vec2 screen = GameScreenSize() / ui.scale();
        if (screen.x >= 1 && screen.y >= 1) recorder.ScreenSize(screen);  // the input ignores others too
        in.SetScreenSize(screen);
        const bool free = !captured_ && !AdPanel::Showing(world_) && !ConsentPanel::Showing(world_);
        if (free) {
            const glm::vec2 at = ui.ToReference(pointer_.position);
            recorder.Pointer(at);
            in.MovePointer(at);
        }
        const bool held = free && pointer_.held;
        if (free && pointer_.pressed && !held && !pointerHeld_) {
            recorder.KeyPress(engine::InputSystem::kPointerKey);
            in.TapKey(engine::InputSystem::kPointerKey);  // a click quicker than a frame still counts
        } else if (held != pointerHeld_) {
            recorder.Key(engine::InputSystem::kPointerKey, held);
            if (held)
                in.PressPointer();
            else
                in.ReleasePointer();
        }
        pointerHeld_ = held;
    }

    // Scenes with a following camera are played with the mouse captured; menus with it free.
    void FollowSceneChanges() {
        if (world_.activeSceneIndex() == lastScene_) return;
        lastScene_ = world_.activeSceneIndex();
        window_->SetTitle("Prank Game - " + world_.activeSceneName());
        capture_.EnterScene(PlaysWithCapturedPointer());
        ApplyCapture();
    }

    // A panel that asks for an answer frees the pointer while it is up (PointerCapture has the rule).
    void FollowModalPanels() {
        capture_.FollowPanels(engine::ModalPanel::Top(world_, modalScratch_, true) != nullptr ||
                              AdPanel::Showing(world_) || optionsPanel_.open);
        ApplyCapture();
    }

    // The game's pause panel is open: its close button (SettingStatus false) shows.
    bool PauseOpen() {
        bool opened = false;
        return FindSettingsButton(world_, &opened) && !opened;
    }

    bool Fullscreen() const {
        return (SDL_GetWindowFlags(window_->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void ToggleFullscreen() {
        const bool full = Fullscreen();
        SDL_SetWindowFullscreen(window_->sdlWindow(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        Toast(full ? "Windowed (F11 or Alt+Enter for fullscreen)"
                   : "Fullscreen (F11 or Alt+Enter for a window)");
    }

    bool PlaysWithCapturedPointer() const {
        return world_.FindObjectOfType<engine::CameraFollow>() != nullptr;
    }

    void ApplyCapture() {
        if (capture_.captured() == captured_) return;
        captured_ = capture_.captured();
        SDL_SetRelativeMouseMode(captured_ ? SDL_TRUE : SDL_FALSE);
    }

    // The game's screen (the window above the controls bar) in drawable pixels.
    glm::vec2 GameScreenSize() const {
        const engine::gl::UiRect screen = renderer_->GameScreen();
        return screen.max - screen.min;
    }

    void TapWorld(glm::vec2 at) {
        engine::GameObject* hit = input().PickScreen({at.x, GameScreenSize().y - at.y});
        if (!hit) return;
        recording_.recorder().Tap(*hit);
        input().TapObject(*hit);
    }

    glm::vec2 ToDrawable(int x, int y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
        const glm::ivec2 d = window_->DrawableSize();
        return {float(x) * float(d.x) / float(std::max(w, 1)), float(y) * float(d.y) / float(std::max(h, 1))};
    }

    engine::InputSystem& input() {
        return world_.GetSystem<engine::InputSystem>();
    }

    // overlays
    void DrawCrosshair() {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        const glm::vec2 c = GameScreenSize() * 0.5f;
        const float r = 8.0f * std::max(1.0f, float(viewport().y) / 720.0f);
        const ImU32 col = IM_COL32(255, 255, 255, 200);
        dl->AddLine(ImVec2(c.x - r, c.y), ImVec2(c.x + r, c.y), col, 2.0f);
        dl->AddLine(ImVec2(c.x, c.y - r), ImVec2(c.x, c.y + r), col, 2.0f);
    }

    // The controls bar: the keys (and in play the mouse's state and how the chase works) in as many
    // rows as the window's width needs, each item kept whole.
    void LayOutControlsBar() {
        const bool play = PlaysWithCapturedPointer();
        const bool level = world_.activeSceneName().rfind("ControllerLevel", 0) == 0;
        const HelpScene scene = level ? HelpScene::ControllerLevel : play ? HelpScene::Play : HelpScene::Menu;
        const float width = float(viewport().x) - 2.0f * kBarMargin;
        barRowCount_ = 0;
        for (const char* item : HelpItems(scene, captured_)) {
            if (barRowCount_ > 0) {
                std::string& row = barRows_[barRowCount_ - 1];
                barCandidate_.assign(row).append(kBarGap).append(item);
                if (ImGui::CalcTextSize(barCandidate_.c_str()).x <= width) {
                    row.swap(barCandidate_);
                    continue;
                }
            }
            if (barRowCount_ == barRows_.size()) barRows_.emplace_back();
            barRows_[barRowCount_++].assign(item);
        }
        const float rowHeight = ImGui::GetTextLineHeight() + 2.0f * kBarPadding;
        barHeight_ = float(barRowCount_) * rowHeight + 2.0f * kBarPadding;
    }

    // The bar's rows from the bottom up, the last row lowest.
    void DrawControlsBar() {
        float bottom = float(viewport().y) - kBarPadding;
        for (size_t i = barRowCount_; i-- > 0;) bottom = DrawCentredLine(barRows_[i], bottom, 140);
    }

    // One line of text on a dark strip whose bottom is at `bottom`; returns the strip's top.
    float DrawCentredLine(const std::string& text, float bottom, int alpha) {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        const ImVec2 size = ImGui::CalcTextSize(text.c_str());
        const ImVec2 at((float(viewport().x) - size.x) * 0.5f, bottom - kBarPadding - size.y);
        dl->AddRectFilled(ImVec2(at.x - 8, at.y - kBarPadding),
                          ImVec2(at.x + size.x + 8, at.y + size.y + kBarPadding), IM_COL32(0, 0, 0, alpha),
                          4.0f);
        dl->AddText(at, IM_COL32(255, 255, 255, 230), text.c_str());
        return at.y - kBarPadding;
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
        // Left, between the top-left buttons and the stick, so it covers nothing the player presses.
        ImGui::SetNextWindowPos(ImVec2(10, float(viewport().y) * 0.3f));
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

    void Toast(std::string text, double seconds = kToastSeconds) {
        toast_ = std::move(text);
        toastUntil_ = Seconds() + seconds;
    }

    // The game's notices (a copied share text, a refused link) show as toasts.
    void FollowNotices() {
        const std::vector<std::string>& notices = world_.device().notices;
        if (notices.size() == noticesSeen_) return;
        noticesSeen_ = notices.size();
        if (!notices.empty()) Toast(notices.back(), kNoticeSeconds);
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
    SessionRecording recording_;  // before the renderer, which reports to it
    std::function<void(engine::Button&)> recordPress_ = [this](engine::Button& b) {
        if (b.isActiveAndEnabled() && b.interactable) recording_.recorder().Press(b.gameObject());
    };
    std::string clicked_;
    std::unique_ptr<engine::gl::GlWindow> window_;
    std::unique_ptr<engine::gl::GlRenderer> renderer_;
    AdPanel adPanel_;
    ConsentPanel consentPanel_;
    size_t noticesSeen_ = 0;
    OptionsPanel optionsPanel_;
    engine::gl::UiPointer pointer_;
    std::vector<engine::gl::UiPointer> touches_;  // one per finger down
    glm::vec2 axes_{0.0f};
    bool running_ = true;
    std::vector<std::string> barRows_;  // the controls bar's rows; reused, the first barRowCount_ in use
    size_t barRowCount_ = 0;
    std::string barCandidate_;
    float barHeight_ = 0;  // [Units: drawable pixels] the band the bar takes at the window's bottom
    engine::PointerCapture capture_;
    bool captured_ = false;     // what the window was last told
    bool pointerHeld_ = false;  // what the game's pointer was last told
    bool showFrameTime_ = false;
    bool adCloseRequested_ = false;
    std::vector<engine::ModalPanel*> modalScratch_;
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
