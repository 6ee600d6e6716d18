/*
 * Turns a target, an end value and a duration into a TweenDef and hands it to the world's
 * TweenSystem, which returns the handle. The public builders mostly pick a TweenKind and forward
 * to the helpers in the unnamed namespace; overloads for Euler angles or a single number convert
 * their argument and call the fuller form. A null target stops before any definition is built,
 * with a logged warning and a default Tween. Killing takes a separate route: it looks the system
 * up without needing it to exist.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {

// `builder` is the public method's name and `what` the kind of target, so the warning points at
// the call that went wrong although the helpers are shared. The caller still gets a Tween object
// to hold, one that refers to no started tween.
Tween Refused(const char* builder, const char* what) {
    Log::Warning(std::string("Tweens::") + builder + ": no target " + what + "; no tween started");
    return Tween();
}

// A tween definition bound to a target that may be destroyed: the tween dies with it.
template <class T>
TweenDef Bound(TweenKind kind, T* target, float duration) {
    TweenDef def;
    def.kind = kind;
    def.target = target;
    def.owner = &target->gameObject();
    def.life = &target->LifeToken();
    def.duration = duration;
    return def;
}

// For kinds that animate one number of a component. The duration goes in through Bound, the end
// value through `def.to`.
template <class C>
Tween StartOnComponent(World& world, const char* builder, C* target, TweenKind kind, float to,
                       float duration) {
    // `data()` serves as a C string here because each kTypeName is a view of a whole string
    // literal, which ends in a zero. A component type whose name is a cut-out view would break the
    // warning text.
    if (!target) return Refused(builder, C::kTypeName.data());
    TweenDef def = Bound(kind, target, duration);
    // A single number travels in x; the other three parts are filled with zero and carry nothing.
    def.to = glm::vec4(to, 0, 0, 0);
    return world.GetSystem<TweenSystem>().Start(def);
}

// `axes` is a bit mask, bit 0 for x, 1 for y and 2 for z, that tells which parts of `to` count.
Tween StartOnTransform(World& world, const char* builder, Transform* target, TweenKind kind, glm::vec4 to,
                       uint8_t axes, float duration) {
    if (!target) return Refused(builder, "transform");
    TweenDef def = Bound(kind, target, duration);
    def.to = to;
    def.axes = axes;
    return world.GetSystem<TweenSystem>().Start(def);
}

// `axis` must be 0, 1 or 2, as it indexes the vector and shifts the mask. MoveY to 5 gives v = (0,
// 5, 0, 0) and axes = 1 << 1 = 2. The zeros in x and z are placeholders, not destinations: without
// the narrow mask they would read as end values.
Tween Axis(World& world, const char* builder, Transform* t, TweenKind kind, int axis, float to,
           float duration) {
    glm::vec4 v(0.0f);
    v[axis] = to;
    return StartOnTransform(world, builder, t, kind, v, uint8_t(1u << axis), duration);
}

// Sets no end value, since a shake returns to where it began; the motion is described by strength,
// vibrato, randomness and fadeOut instead.
Tween Shake(World& world, const char* builder, Transform* target, TweenKind kind, float duration,
            glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!target) return Refused(builder, "transform");
    TweenDef def = Bound(kind, target, duration);
    // Set explicitly so that a shake does not pick up the default ease of a TweenDef; the caller
    // can still choose another on the handle.
    def.ease = Ease::Linear;
    def.strength = strength;
    def.vibrato = vibrato;
    def.randomness = randomness;
    def.fadeOut = fadeOut;
    return world.GetSystem<TweenSystem>().Start(def);
}

}  // namespace

Tween Tweens::FillAmount(World& world, TweenTarget<Image> image, float to, float duration) {
    return StartOnComponent(world, "FillAmount", image.ptr, TweenKind::FillAmount, to, duration);
}

// Both Fade overloads log under the same name; the component type in the warning tells them apart,
// and the TweenKind selects whose alpha changes.
Tween Tweens::Fade(World& world, TweenTarget<Image> image, float alpha, float duration) {
    return StartOnComponent(world, "Fade", image.ptr, TweenKind::ImageAlpha, alpha, duration);
}

Tween Tweens::Fade(World& world, TweenTarget<Text> text, float alpha, float duration) {
    return StartOnComponent(world, "Fade", text.ptr, TweenKind::TextAlpha, alpha, duration);
}

// Builds its definition itself because the end value has two parts, x and y, while
// StartOnComponent carries only one.
Tween Tweens::AnchorPos(World& world, TweenTarget<RectTransform> rect, glm::vec2 to, float duration) {
    if (!rect.ptr) return Refused("AnchorPos", "RectTransform");
    TweenDef def = Bound(TweenKind::AnchoredPosition, rect.ptr, duration);
    def.to = glm::vec4(to, 0, 0);
    return world.GetSystem<TweenSystem>().Start(def);
}

Tween Tweens::Move(World& world, TweenTarget<Transform> t, glm::vec3 to, float duration) {
    return StartOnTransform(world, "Move", t.ptr, TweenKind::Position, glm::vec4(to, 0), kAxesAll, duration);
}
Tween Tweens::MoveX(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "MoveX", t.ptr, TweenKind::Position, 0, to, duration);
}
Tween Tweens::MoveY(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "MoveY", t.ptr, TweenKind::Position, 1, to, duration);
}
Tween Tweens::MoveZ(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "MoveZ", t.ptr, TweenKind::Position, 2, to, duration);
}

Tween Tweens::LocalMove(World& world, TweenTarget<Transform> t, glm::vec3 to, float duration) {
    return StartOnTransform(world, "LocalMove", t.ptr, TweenKind::LocalPosition, glm::vec4(to, 0), kAxesAll,
                            duration);
}
Tween Tweens::LocalMoveX(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "LocalMoveX", t.ptr, TweenKind::LocalPosition, 0, to, duration);
}
Tween Tweens::LocalMoveY(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "LocalMoveY", t.ptr, TweenKind::LocalPosition, 1, to, duration);
}
Tween Tweens::LocalMoveZ(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "LocalMoveZ", t.ptr, TweenKind::LocalPosition, 2, to, duration);
}

Tween Tweens::LocalRotate(World& world, TweenTarget<Transform> t, glm::vec3 toEulerDegrees, float duration) {
    // The conversion to a quaternion selects the overload below, so both forms share its
    // normalizing and its null check.
    return LocalRotate(world, t, Transform::Euler(toEulerDegrees), duration);
}
Tween Tweens::LocalRotate(World& world, TweenTarget<Transform> t, glm::quat to, float duration) {
    // Brings the end rotation to unit length, as a rotation quaternion must be, so callers may
    // pass one that has drifted through repeated multiplication.
    to = glm::normalize(to);
    return StartOnTransform(world, "LocalRotate", t.ptr, TweenKind::LocalRotation,
                            glm::vec4(to.x, to.y, to.z, to.w), kAxesAll, duration);
}

Tween Tweens::LocalScale(World& world, TweenTarget<Transform> t, glm::vec3 to, float duration) {
    return StartOnTransform(world, "LocalScale", t.ptr, TweenKind::LocalScale, glm::vec4(to, 0), kAxesAll,
                            duration);
}
Tween Tweens::LocalScale(World& world, TweenTarget<Transform> t, float uniform, float duration) {
    // The explicit vec3 matters: passing the bare float would select this same overload and
    // recurse without end. A uniform 2 becomes (2, 2, 2).
    return LocalScale(world, t, glm::vec3(uniform), duration);
}
Tween Tweens::LocalScaleX(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "LocalScaleX", t.ptr, TweenKind::LocalScale, 0, to, duration);
}
Tween Tweens::LocalScaleY(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "LocalScaleY", t.ptr, TweenKind::LocalScale, 1, to, duration);
}
Tween Tweens::LocalScaleZ(World& world, TweenTarget<Transform> t, float to, float duration) {
    return Axis(world, "LocalScaleZ", t.ptr, TweenKind::LocalScale, 2, to, duration);
}

Tween Tweens::ShakePosition(World& world, TweenTarget<Transform> t, float duration, glm::vec3 strength,
                            int vibrato, float randomness, bool fadeOut) {
    return Shake(world, "ShakePosition", t.ptr, TweenKind::ShakePosition, duration, strength, vibrato,
                 randomness, fadeOut);
}
Tween Tweens::ShakePosition(World& world, TweenTarget<Transform> t, float duration, float strength,
                            int vibrato, float randomness, bool fadeOut) {
    // One strength is spread over the three axes, so 3 becomes (3, 3, 3), and the vec3 overload
    // does the rest.
    return ShakePosition(world, t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeRotation(World& world, TweenTarget<Transform> t, float duration, glm::vec3 strength,
                            int vibrato, float randomness, bool fadeOut) {
    return Shake(world, "ShakeRotation", t.ptr, TweenKind::ShakeRotation, duration, strength, vibrato,
                 randomness, fadeOut);
}
Tween Tweens::ShakeRotation(World& world, TweenTarget<Transform> t, float duration, float strength,
                            int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(world, t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

int Tweens::KillAll(World& world, const Transform& target, bool complete) {
    // FindSystem may give null, unlike the GetSystem reference used when starting. In that case
    // there is nothing to kill and the count is 0.
    TweenSystem* s = world.FindSystem<TweenSystem>();
    // Passes the address of the same component that Bound stored as `def.target`, so tweens on
    // other components of the object are not named by this call.
    return s ? s->KillTarget(&target, complete) : 0;
}
int Tweens::KillAll(World& world, const Image& target, bool complete) {
    TweenSystem* s = world.FindSystem<TweenSystem>();
    return s ? s->KillTarget(&target, complete) : 0;
}
int Tweens::KillAll(World& world, const Text& target, bool complete) {
    TweenSystem* s = world.FindSystem<TweenSystem>();
    return s ? s->KillTarget(&target, complete) : 0;
}
int Tweens::KillAll(World& world, const RectTransform& target, bool complete) {
    TweenSystem* s = world.FindSystem<TweenSystem>();
    return s ? s->KillTarget(&target, complete) : 0;
}
int Tweens::KillAll(World& world, const GameObject& object, bool complete) {
    TweenSystem* s = world.FindSystem<TweenSystem>();
    // Goes by the GameObject, which Bound records as `def.owner`, instead of by one component.
    return s ? s->KillObject(object, complete) : 0;
}

}  // namespace engine
