// InputSystem: the touch-control layer the game reads, one per world. It merges every source of input
// (the on-screen stick and look pad, the desktop's keyboard and mouse, tests and scenarios) into
//   axes       "Horizontal", "Vertical" and any other name: -1..1, held until changed
//   keys       "Space", "F", "X", "R", "K", "Q", "E", "Escape" and any other name: held, and a down
//              and an up edge that each read true for exactly one frame
//   look       a per-frame delta (drags of the look pad, mouse motion), fresh every frame
//   pointer    the mouse (or the first finger) on the UI: its position in reference pixels and
//              whether its primary button is held, with down and up edges like a key's
// and delivers taps on colliders. Input given between frames or during a frame takes effect at the
// start of the next frame (the systems' OnFrameBegin step), before any Start or Update reads it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Joystick;

enum class KeyAction { Down, Up, Press };  // press: down on the next frame, up on the one after
enum class FirstUse { Stick, LookPad };

class InputSystem : public WorldSystem {
public:
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    static constexpr std::string_view kPointerKey = "Pointer";  // the pointer's primary button, as a key
    static constexpr glm::vec2 kReferenceScreen{1280.0f, 720.0f};

    using RayCaster = std::function<GameObject*(glm::vec3 origin, glm::vec3 direction, float maxDistance)>;

    explicit InputSystem(World& world);
    ~InputSystem() override;
    int Order() const override { return -100; }  // input is read by everything after it
    void OnFrameBegin() override;

    // reading (game)
    // The axis with every on-screen stick bound to it added, clamped to -1..1. An axis nothing has
    // defined reads 0 (logged once).
    float GetAxis(std::string_view name) const;
    bool GetKey(std::string_view name) const;      // held this frame
    bool GetKeyDown(std::string_view name) const;  // went down at the start of this frame
    bool GetKeyUp(std::string_view name) const;    // went up at the start of this frame
    glm::vec2 GetLookDelta() const { return look_; }
    // The pointer in reference pixels from the bottom-left of the screen (see ScreenSize), where it
    // was last moved to; the middle of the screen until then.
    glm::vec2 PointerPosition() const { return pointer_; }
    bool GetPointer() const { return GetKey(kPointerKey); }  // the primary button is held
    bool GetPointerDown() const { return GetKeyDown(kPointerKey); }
    bool GetPointerUp() const { return GetKeyUp(kPointerKey); }
    // The screen in reference pixels: 1280 x 720 unless the front end's window has another shape
    // (the UI keeps its height and anchors follow the window's edges).
    glm::vec2 ScreenSize() const { return screenSize_; }

    // First use of the movement stick (any movement axis off zero: the stick, or the keyboard mapped
    // onto the same axes) and of the look pad (any look delta). Each is noticed once per world at the
    // start of a frame; its listeners run then, once. A listener added after the first use never runs:
    // read HasUsed first. A listener whose `owner` is destroyed is dropped.
    bool HasUsed(FirstUse what) const { return what == FirstUse::Stick ? stickUsed_ : lookUsed_; }
    void AddFirstUseListener(FirstUse what, const Lifetime& owner, std::function<void()> listener);

    // driving (tests, scenarios, the desktop)
    void DefineAxis(std::string_view name);
    void SetAxis(std::string_view name, float value);  // [Limit: -1..1] held until set again
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    void TapKey(std::string_view name);
    void AddLook(glm::vec2 delta);
    // The pointer, applied at the start of the next frame like a key. A position that is not a number
    // is dropped (logged once).
    void MovePointer(glm::vec2 position);
    void PressPointer() { PressKey(kPointerKey); }
    void ReleasePointer() { ReleaseKey(kPointerKey); }
    void SetScreenSize(glm::vec2 size);
    // Scenario helpers: hold the movement axes until Move(0, 0); one frame of look; a key action.
    void Move(float x, float y);
    void Look(float dx, float dy) { AddLook(glm::vec2(dx, dy)); }
    void Key(std::string_view name, KeyAction action);

    // On-screen sticks add their values to the axes they name while enabled (Joystick does this).
    void AddStick(Joystick& stick);
    void RemoveStick(Joystick& stick);

    // Taps on colliders. The ray cast comes from the physics module (or the app) through this hook:
    // it returns the first object hit, or null.
    void SetRayCaster(RayCaster rayCaster) { rayCaster_ = std::move(rayCaster); }
    bool HasRayCaster() const { return bool(rayCaster_); }
    // Casts the main camera's ray through a screen point (pixels from the bottom-left) and taps what
    // it hits. Returns the object tapped, or null (nothing hit, no main camera, or no ray cast hook,
    // each logged).
    GameObject* TapScreen(glm::vec2 screenPoint);
    // What a tap at the point would hit, without tapping it (null as TapScreen says).
    GameObject* PickScreen(glm::vec2 screenPoint);
    // Calls OnTap() on every enabled component of an active object, now. False when it is inactive.
    bool TapObject(GameObject& object);

private:
    struct KeyState {
        std::string name;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct KeyEvent {
        uint32_t key;
        bool press;
        uint8_t framesToWait;
    };
    struct Axis {
        std::string name;
        float value = 0;
    };
    struct Listener {
        FirstUse what;
        std::weak_ptr<char> owner;
        std::function<void()> callback;
    };

    const KeyState* FindKey(std::string_view name) const;
    uint32_t KeyIndex(std::string_view name);
    const Axis* FindAxis(std::string_view name) const;
    void Notify(FirstUse what);

    std::vector<KeyState> keys_;
    std::vector<KeyEvent> events_;
    std::vector<Axis> axes_;
    std::vector<Ref<Joystick>> sticks_;
    std::vector<Listener> listeners_;
    glm::vec2 pendingLook_{0.0f};
    glm::vec2 look_{0.0f};
    glm::vec2 pendingPointer_ = kReferenceScreen * 0.5f;
    glm::vec2 pointer_ = kReferenceScreen * 0.5f;
    glm::vec2 screenSize_ = kReferenceScreen;
    bool stickUsed_ = false;
    bool lookUsed_ = false;
    RayCaster rayCaster_;
};

}  // namespace engine
