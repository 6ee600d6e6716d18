// Tweens: the builders the game calls, in the shape of the usual tween package. Each starts one tween
// on game time and returns its handle (Tween.h):
//     Tweens::FillAmount(world, LevelFillBar, ratio, 1.0f);
//     Tweens::LocalMove(world, item->transform(), glm::vec3(0), t).OnComplete([this] { Settled(); });
//     Tweens::ShakePosition(world, camera->transform(), 0.25f, 3.0f, 10, 90, true);
//     Tweens::KillAll(world, item->transform());
// The start value is read when the delay ends. A tween dies with its target, without its callback. A
// missing target (null pointer or Ref) is logged and gives a handle to no tween. See docs/tween.md.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;

// A tween target given as a reference, a pointer or a Ref.
template <class T>
struct TweenTarget {
    TweenTarget(T& target) : ptr(&target) {}
    TweenTarget(T* target) : ptr(target) {}
    TweenTarget(const Ref<T>& target) : ptr(target.Get()) {}
    T* ptr;
};

class Tweens {
public:
    // UI. [Units: s] for every duration, [Limit: >= 0].
    static Tween FillAmount(World& world, TweenTarget<Image> image, float to, float duration);
    static Tween Fade(World& world, TweenTarget<Image> image, float alpha, float duration);
    static Tween Fade(World& world, TweenTarget<Text> text, float alpha, float duration);
    static Tween AnchorPos(World& world, TweenTarget<RectTransform> rect, glm::vec2 to, float duration);

    // Position in the world, or one of its axes (the other axes stay free for other motion).
    static Tween Move(World& world, TweenTarget<Transform> t, glm::vec3 to, float duration);
    static Tween MoveX(World& world, TweenTarget<Transform> t, float to, float duration);
    static Tween MoveY(World& world, TweenTarget<Transform> t, float to, float duration);
    static Tween MoveZ(World& world, TweenTarget<Transform> t, float to, float duration);
    // Position relative to the parent.
    static Tween LocalMove(World& world, TweenTarget<Transform> t, glm::vec3 to, float duration);
    static Tween LocalMoveX(World& world, TweenTarget<Transform> t, float to, float duration);
    static Tween LocalMoveY(World& world, TweenTarget<Transform> t, float to, float duration);
    static Tween LocalMoveZ(World& world, TweenTarget<Transform> t, float to, float duration);
    // Local rotation along the shortest arc, to Euler angles in degrees or to a quaternion.
    static Tween LocalRotate(World& world, TweenTarget<Transform> t, glm::vec3 toEulerDegrees,
                             float duration);
    static Tween LocalRotate(World& world, TweenTarget<Transform> t, glm::quat to, float duration);
    static Tween LocalScale(World& world, TweenTarget<Transform> t, glm::vec3 to, float duration);
    static Tween LocalScale(World& world, TweenTarget<Transform> t, float uniform, float duration);
    static Tween LocalScaleX(World& world, TweenTarget<Transform> t, float to, float duration);
    static Tween LocalScaleY(World& world, TweenTarget<Transform> t, float to, float duration);
    static Tween LocalScaleZ(World& world, TweenTarget<Transform> t, float to, float duration);

    // Shakes of the local position (strength in metres) or local rotation (strength in degrees),
    // per axis or the same on every axis. `vibrato` [Limit: >= 1] swings per second; `randomness`
    // [Units: degrees] [Limit: 0..180] how far each swing turns from straight back; `fadeOut` shrinks
    // the swings to nothing. The target ends exactly where the shake found it (plus any other motion
    // meanwhile). Linear ease unless set. The swings are drawn from the world's seeded source.
    static Tween ShakePosition(World& world, TweenTarget<Transform> t, float duration, glm::vec3 strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(World& world, TweenTarget<Transform> t, float duration, float strength = 1,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(World& world, TweenTarget<Transform> t, float duration, glm::vec3 strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(World& world, TweenTarget<Transform> t, float duration, float strength = 90,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Kill every live tween of a target; with `complete` they jump to their end and run their
    // callbacks. The GameObject form covers its transform and all its components. Returns how many.
    static int KillAll(World& world, const Transform& target, bool complete = false);
    static int KillAll(World& world, const Image& target, bool complete = false);
    static int KillAll(World& world, const Text& target, bool complete = false);
    static int KillAll(World& world, const RectTransform& target, bool complete = false);
    static int KillAll(World& world, const GameObject& object, bool complete = false);
};

}  // namespace engine
