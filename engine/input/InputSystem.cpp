/*
 * Collects input from its callers and presents it as a state that holds still for a frame. Key
 * events, look deltas and pointer positions are stored as pending, and OnFrameBegin moves them
 * into the values that the getters return. Axes skip that step: SetAxis writes them directly, and
 * GetAxis adds the registered sticks at the time of the call. OnFrameBegin also notices the first
 * use of the stick and the look and runs the listeners waiting for it. Taps use no queue either
 * and reach the hit object's components at once.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
constexpr const char* kNamedKeys[] = {"Space", "F", "X", "R", "K", "Q", "E", "Escape"};
}

InputSystem::InputSystem(World& world) : WorldSystem(world) {
    for (const char* name : kNamedKeys) keys_.push_back(KeyState{name});
    // Defined up front so that reading the movement axes before any input gives 0 without a
    // warning.
    DefineAxis(kHorizontal);
    DefineAxis(kVertical);
    events_.reserve(16);
}

InputSystem::~InputSystem() = default;

// The pointer is good only until a key is added, since keys_ may then move in memory.
const InputSystem::KeyState* InputSystem::FindKey(std::string_view name) const {
    for (const KeyState& k : keys_)
        if (k.name == name) return &k;
    return nullptr;
}

// Queued events hold this index, not a pointer, because keys_ can grow before they are applied.
// Keys are never removed, so an index stays valid.
uint32_t InputSystem::KeyIndex(std::string_view name) {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].name == name) return uint32_t(i);
    keys_.push_back(KeyState{std::string(name)});
    return uint32_t(keys_.size() - 1);
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

// Defining an existing axis again keeps its value.
void InputSystem::DefineAxis(std::string_view name) {
    if (!FindAxis(name)) axes_.push_back(Axis{std::string(name)});
}

void InputSystem::SetAxis(std::string_view name, float value) {
    // Has to come before the clamp, which would let a value that is not a number through.
    if (!std::isfinite(value)) {
        Log::Warning("InputSystem::SetAxis: \"" + std::string(name) + "\" given " + std::to_string(value) +
                     "; using 0");
        value = 0;
    }
    DefineAxis(name);
    for (Axis& a : axes_)
        if (a.name == name) a.value = std::clamp(value, -1.0f, 1.0f);
}

float InputSystem::GetAxis(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    float value = axis ? axis->value : 0.0f;
    bool bound = axis != nullptr;
    // Sticks add to the set value: an axis held at 0.7 with a stick at 0.6 makes 1.3, which the
    // final clamp cuts to 1. The two name checks are separate, so a stick that names the same axis
    // twice counts with both of its directions.
    for (const Ref<Joystick>& ref : sticks_) {
        const Joystick* stick = ref.Get();
        if (!stick) continue;
        if (stick->horizontalAxis == name) {
            value += stick->Horizontal();
            bound = true;
        }
        if (stick->verticalAxis == name) {
            value += stick->Vertical();
            bound = true;
        }
    }
    // An axis counts as known if it was defined or if a live stick names it, even while the value
    // is 0.
    if (!bound)
        Log::WarnOnce("InputSystem.GetAxis:" + std::string(name),
                      "InputSystem::GetAxis: no axis \"" + std::string(name) + "\"; reading 0");
    return std::clamp(value, -1.0f, 1.0f);
}

// A key nobody has mentioned reads as not held, without a warning.
bool InputSystem::GetKey(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->held;
}

bool InputSystem::GetKeyDown(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->down;
}

bool InputSystem::GetKeyUp(std::string_view name) const {
    const KeyState* k = FindKey(name);
    return k && k->up;
}

void InputSystem::PressKey(std::string_view name) {
    events_.push_back(KeyEvent{KeyIndex(name), true, 0});
}

void InputSystem::ReleaseKey(std::string_view name) {
    events_.push_back(KeyEvent{KeyIndex(name), false, 0});
}

void InputSystem::TapKey(std::string_view name) {
    uint32_t key = KeyIndex(name);
    events_.push_back(KeyEvent{key, true, 0});
    // Released a frame later, so code that reads the key as held sees it for one frame.
    events_.push_back(KeyEvent{key, false, 1});
}

void InputSystem::Key(std::string_view name, KeyAction action) {
    switch (action) {
        case KeyAction::Down:
            PressKey(name);
            break;
        case KeyAction::Up:
            ReleaseKey(name);
            break;
        case KeyAction::Press:
            TapKey(name);
            break;
    }
}

void InputSystem::Move(float x, float y) {
    SetAxis(kHorizontal, x);
    SetAxis(kVertical, y);
}

// Deltas are summed, so several drags within a frame all count. A single value that is not a
// number would spoil the whole sum, hence the check.
void InputSystem::AddLook(glm::vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        Log::WarnOnce("InputSystem.AddLook",
                      "InputSystem::AddLook: a look delta that is not a number was dropped");
        return;
    }
    pendingLook_ += delta;
}

void InputSystem::MovePointer(glm::vec2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::WarnOnce("InputSystem.MovePointer",
                      "InputSystem::MovePointer: a pointer position that is not a number was dropped");
        return;
    }
    // Positions replace each other: the last one given before the frame begins wins.
    pendingPointer_ = position;
}

void InputSystem::SetScreenSize(glm::vec2 size) {
    // A refused size leaves the old one in place. The negated test also catches values that are
    // not numbers.
    if (!(size.x >= 1.0f && size.y >= 1.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    screenSize_ = size;
}

void InputSystem::AddStick(Joystick& stick) {
    // A stick listed twice would add its value to the axis twice.
    for (const Ref<Joystick>& s : sticks_)
        if (s.Get() == &stick) return;
    sticks_.emplace_back(&stick);
}

void InputSystem::RemoveStick(Joystick& stick) {
    // Also clears out references to sticks that no longer exist.
    std::erase_if(sticks_, [&](const Ref<Joystick>& s) { return !s || s.Get() == &stick; });
}

void InputSystem::AddFirstUseListener(FirstUse what, const Lifetime& owner, std::function<void()> listener) {
    // The notice for each kind is given once, so a listener added after it would wait for ever.
    if (HasUsed(what)) return;
    listeners_.push_back(Listener{what, owner.LifeToken(), std::move(listener)});
}

void InputSystem::Notify(FirstUse what) {
    // Index loop: a listener may add listeners.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].what != what) continue;
        // Moved out before the call because a listener that adds another can reallocate listeners_
        // while it is running.
        std::function<void()> callback = std::move(listeners_[i].callback);
        bool ownerAlive = !listeners_[i].owner.expired();
        listeners_[i].callback = nullptr;
        if (ownerAlive && callback) callback();
    }
    // Entries are erased only after the loop so that the indices hold. Listeners of the other kind
    // go too if their owner is gone.
    std::erase_if(listeners_, [&](const Listener& l) { return l.what == what || l.owner.expired(); });
}

void InputSystem::OnFrameBegin() {
    // Edges last one frame, so the old ones are cleared before the events set new ones.
    for (KeyState& k : keys_) k.down = k.up = false;
    size_t kept = 0;
    for (size_t i = 0; i < events_.size(); ++i) {
        KeyEvent e = events_[i];
        // Waiting events are packed to the front in their order. For a TapKey during frame 5,
        // frame 6 applies the press and counts the release down from 1 to 0, and frame 7 applies
        // the release.
        if (e.framesToWait > 0) {
            --e.framesToWait;
            events_[kept++] = e;
            continue;
        }
        KeyState& k = keys_[e.key];
        // Only a change of state makes an edge, so pressing a held key again does nothing. A press
        // and a release queued for the same frame both apply: down and up read true while held is
        // already false.
        if (e.press && !k.held) {
            k.held = true;
            k.down = true;
        } else if (!e.press && k.held) {
            k.held = false;
            k.up = true;
        }
    }
    events_.resize(kept);

    look_ = pendingLook_;
    // The look is a movement and starts again from zero, while the pending pointer is a place and
    // is kept.
    pendingLook_ = glm::vec2(0.0f);
    pointer_ = pendingPointer_;

    if (!stickUsed_ && (GetAxis(kHorizontal) != 0.0f || GetAxis(kVertical) != 0.0f)) {
        // Set before Notify so that listeners see HasUsed as true, and one they add for the same
        // use is turned away instead of being erased unrun.
        stickUsed_ = true;
        Notify(FirstUse::Stick);
    }
    if (!lookUsed_ && look_ != glm::vec2(0.0f)) {
        lookUsed_ = true;
        Notify(FirstUse::LookPad);
    }
}

GameObject* InputSystem::TapScreen(glm::vec2 screenPoint) {
    GameObject* hit = PickScreen(screenPoint);
    if (!hit) return nullptr;
    // An object that is hit but inactive or being destroyed also gives null.
    return TapObject(*hit) ? hit : nullptr;
}

GameObject* InputSystem::PickScreen(glm::vec2 screenPoint) {
    Camera* camera = Camera::Main(world());
    if (!camera) {
        Log::Warning(
            "InputSystem::TapScreen: no main camera (an enabled Camera on an active object tagged \"" +
            std::string(Camera::kMainCameraTag) + "\")");
        return nullptr;
    }
    if (!rayCaster_) {
        Log::WarnOnce(
            "InputSystem.TapScreen.rayCaster",
            "InputSystem::TapScreen: no ray cast hook set (SetRayCaster); taps on colliders do nothing");
        return nullptr;
    }
    Ray ray = camera->ScreenPointToRay(screenPoint);
    // The camera's far plane limits the reach, so nothing beyond what it can draw is tapped.
    return rayCaster_(ray.origin, ray.direction, camera->farClipPlane);
}

bool InputSystem::TapObject(GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroying()) return false;
    // A snapshot: OnTap may add or destroy components, destroy the object or tap another one.
    std::vector<Component*> components;
    components.reserve(object.components().size());
    for (const auto& c : object.components()) components.push_back(c.get());
    Ref<GameObject> alive(&object);
    for (Component* c : components) {
        if (!alive) break;
        // Each component's state is read just before its turn, so one that an earlier OnTap
        // disabled is skipped.
        if (c->IsAlive() && !c->IsDestroying() && c->isActiveAndEnabled()) c->OnTap();
    }
    // True means the object could take a tap, even if none of its components was enabled.
    return true;
}

}  // namespace engine
