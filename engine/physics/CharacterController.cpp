// The character body's moves: collide-and-slide with capsule sweeps in three passes (up by the step
// height, across with sliding, down to the ground), after pushing the capsule out of anything it was
// left overlapping. The capsule keeps `skinWidth` from what it touches.
#include "engine/physics/CharacterController.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

namespace {

using detail::ColliderProxy;
using detail::PhysicsImpl;
using detail::ToBt;
using detail::ToGlm;

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr int kMaxHits = 16;
constexpr float kTiny = 1e-5f;         // [Units: m] shorter moves are no moves
constexpr float kCeilingY = -0.1f;     // a normal pointing further down than this is above the capsule
constexpr float kPenetration = 1e-4f;  // [Units: m] overlaps shallower than this are left alone

const GameObject* ObjectOf(const btCollisionObject* o) {
    if (o->getUserIndex() == detail::kColliderProxy)
        return &static_cast<const ColliderProxy*>(o->getUserPointer())->collider->gameObject();
    return &static_cast<const detail::BodyProxy*>(o->getUserPointer())->rigidbody->gameObject();
}

bool IsBelow(const GameObject* child, const GameObject* ancestor) {
    for (const Transform* t = child->transform().parent(); t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

// What a character collides with: solid colliders other than itself and its own child objects.
bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, const GameObject* owner) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !(proxy->m_collisionFilterMask & btBroadphaseProxy::DefaultFilter)) return false;
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    int kind = o->getUserIndex();
    if (kind != detail::kColliderProxy && kind != detail::kBodyProxy) return false;
    return !IsBelow(ObjectOf(o), owner);
}

// Keeps the nearest blocking hit of one sweep. addSingleResult has to lower m_closestHitFraction
// itself for a hit it accepts, and leaves it alone for one it rejects, so a rejected surface does
// not hide a farther one. `proxy` stays null on a miss.
struct Sweep : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self;
    const GameObject* owner;
    btVector3 dir;
    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    Sweep(const btCollisionObject* s, const GameObject* o, const btVector3& d) : self(s), owner(o), dir(d) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return Blocks(p, self, owner); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we move along or away from do not stop us.
        if (n.dot(dir) >= 0) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = PhysicsImpl::ResolveCollider(r.m_hitCollisionObject, child);
        if (!p) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        proxy = p;
        normal = n;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Keeps only the deepest overlap, as the push that would undo it: contacts at distances -0.03 and
// -0.05 leave depth 0.05 and a push 0.05 long.
struct Overlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;   // the character's object in the world (skipped)
    const btCollisionObject* probe;  // the true capsule, tested at the new position
    const GameObject* owner;
    float depth = 0;
    btVector3 push{0, 0, 0};

    Overlap(const btCollisionObject* s, const btCollisionObject* p, const GameObject* o)
        : self(s), probe(p), owner(o) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return Blocks(p, self, owner); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = -cp.getDistance();
        if (d <= kPenetration || d <= depth) return 0;
        depth = d;
        // The normal points from object 1 towards object 0.
        push = (w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * d;
        return 0;
    }
};

struct HitRecord {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float moveLength = 0;
};

struct SweepResult {
    bool hit = false;
    float distance = 0;  // [Units: m] to the touch, skin not taken off
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    ColliderProxy* proxy = nullptr;
};

// Works out one move without touching the transform; Move applies the result and reads the hits.
// `traveled_` and the hit list build up over the passes, so each Motor serves a single Run.
// sweepShape must hold a convex shape.
class Motor {
public:
    // Clamps the scene values to usable ranges. The slope limit becomes the smallest walkable
    // normal y: 45 degrees gives 0.707, so a 30 degree slope (0.866) is walkable and a 60 degree
    // one (0.5) is not.
    Motor(PhysicsImpl& impl, ColliderProxy& p, const CharacterController& cc)
        : impl_(impl),
          object_(*p.object),
          shape_(static_cast<const btConvexShape*>(p.sweepShape.get())),
          owner_(&cc.gameObject()),
          skin_(std::max(cc.skinWidth, 0.001f)),
          walkableY_(std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)))),
          stepOffset_(std::max(cc.stepOffset, 0.0f)) {}

    // Moves the capsule centre from `start` by `motion`; fills `flags` and the hit list.
    glm::vec3 Run(const glm::vec3& start, const glm::vec3& motion, bool wasGrounded, CollisionFlags& flags) {
        glm::vec3 pos = Recover(start);
        glm::vec3 horizontal(motion.x, 0, motion.z);
        // The lift needs ground underfoot and a horizontal move. Without the first, a falling
        // character could climb ledges in mid-air.
        float step = wasGrounded && glm::length(horizontal) > kTiny ? stepOffset_ : 0.0f;
        bool steep = false;
        glm::vec3 end = Attempt(pos, motion, step, flags, steep);
        // Both tries start from the same recovered `pos`. The first one's hits, distance and flags
        // are wiped, so receivers do not hear of surfaces met only on the discarded path.
        if (step > 0 && steep) {
            // Stepping up left us on ground too steep to stand on: try again without the step.
            hitCount_ = 0;
            traveled_ = 0;
            flags = CollisionFlags::None;
            end = Attempt(pos, motion, 0, flags, steep);
        }
        return end;
    }

    const std::array<HitRecord, kMaxHits>& hits() const { return hits_; }
    int hitCount() const { return hitCount_; }

private:
    // One try: up, across, down. With motion.y -0.02 and a 0.3 step, the capsule rises 0.3 and may
    // then go down 0.32, so the lift cancels out. With motion.y 0.1 it rises 0.4 and may go down
    // 0.3, which keeps the jump's 0.1.
    glm::vec3 Attempt(glm::vec3 pos, const glm::vec3& motion, float step, CollisionFlags& flags,
                      bool& steep) {
        const glm::vec3 up(0, 1, 0);
        float rise = 0;
        float upward = std::max(motion.y, 0.0f) + step;
        if (upward > kTiny) {
            SweepResult h;
            if (Advance(pos, up, upward, h, rise)) flags |= CollisionFlags::Above;
        }
        float stepRise = std::max(rise - std::max(motion.y, 0.0f), 0.0f);
        pos = Across(pos, glm::vec3(motion.x, 0, motion.z), flags);
        float downward = stepRise + std::max(-motion.y, 0.0f);
        // Runs at motion.y 0 too, even with no distance to go, so a level move still finds its
        // ground and sets Below. A rising move without lift skips it.
        if (motion.y <= 0 || stepRise > 0) pos = Down(pos, downward, flags, steep);
        return pos;
    }

    // Spends the motion in straight pieces: after a touch, the unused length is projected onto the
    // surface and becomes the next piece. With (0.3, 0, 0.4) left at a wall of normal (-1, 0, 0),
    // that is (0, 0, 0.4). A walkable slope keeps its full normal, so the next piece tilts and the
    // capsule climbs.
    glm::vec3 Across(glm::vec3 pos, const glm::vec3& motion, CollisionFlags& flags) {
        glm::vec3 remaining = motion;
        glm::vec3 firstPlane(0.0f);
        int planes = 0;
        for (int i = 0; i < kSlideIterations; ++i) {
            float len = glm::length(remaining);
            if (len < kTiny) break;
            glm::vec3 dir = remaining / len;
            SweepResult h;
            float moved = 0;
            if (!Advance(pos, dir, len, h, moved)) break;
            glm::vec3 n = h.normal;
            if (n.y >= walkableY_) {
                flags |= CollisionFlags::Below;
            } else {
                flags |= n.y < kCeilingY ? CollisionFlags::Above : CollisionFlags::Sides;
                // Walls and slopes too steep to climb stop us like upright walls.
                n.y = 0;
                // A 60 degree slope with normal (-0.87, 0.5, 0) becomes (-1, 0, 0), so sliding
                // gains no height on it. An almost vertical normal leaves no direction to slide by
                // and ends the pass.
                float nl = glm::length(n);
                if (nl < 1e-4f) break;
                n /= nl;
            }
            glm::vec3 rest = dir * (len - moved);
            rest -= n * glm::dot(rest, n);
            if (planes == 1 && glm::dot(rest, firstPlane) < 0) {
                // In a corner: only the crease between the two walls is open.
                glm::vec3 crease = glm::cross(firstPlane, n);
                float cl = glm::length(crease);
                if (cl < 1e-4f) break;
                crease /= cl;
                // Two upright walls have a vertical crease, so a horizontal rest shrinks to zero
                // and the check below ends the slide.
                rest = crease * glm::dot(rest, crease);
            }
            if (planes == 0) firstPlane = n;
            ++planes;
            if (glm::dot(rest, motion) <= 0) break;  // never back away from the requested move
            remaining = rest;
        }
        return pos;
    }

    // Lowers the capsule and lets it slide down steep ground: 0.2 left on a slope of normal (0.87,
    // 0.5, 0) becomes (0.087, -0.15, 0). `steep` ends true only when the last surface felt was
    // unwalkable ground; Run uses it to reject a step.
    glm::vec3 Down(glm::vec3 pos, float distance, CollisionFlags& flags, bool& steep) {
        glm::vec3 dir(0, -1, 0);
        float len = distance;
        steep = false;
        for (int i = 0; i < kSlideIterations; ++i) {
            // A zero-length cast still feels for ground within the skin.
            SweepResult h;
            float moved = 0;
            if (!Advance(pos, dir, len, h, moved)) {
                steep = false;
                break;
            }
            // Steep ground counts as Below too, so isGrounded means that something is underneath,
            // not that it is walkable.
            if (h.normal.y > 1e-3f) flags |= CollisionFlags::Below;
            if (h.normal.y >= walkableY_) {
                steep = false;
                break;  // standing on walkable ground
            }
            steep = h.normal.y > 1e-3f;
            glm::vec3 rest = dir * (len - moved);
            rest -= h.normal * glm::dot(rest, h.normal);
            len = glm::length(rest);
            if (len < kTiny || rest.y >= 0) break;
            dir = rest / len;
        }
        return pos;
    }

    // Moves up to `len` along `dir`; true (with the hit recorded) when a surface stops the capsule,
    // which then keeps the skin between itself and the surface.
    bool Advance(glm::vec3& pos, const glm::vec3& dir, float len, SweepResult& h, float& moved) {
        h = Cast(pos, dir, len);
        if (h.hit) {
            // At a slant the gap closes more slowly than the capsule travels, so it must stop
            // earlier to keep the skin: with skin 0.08 and distance 0.5 it may go 0.42 head-on but
            // 0.34 at facing 0.5. The minimum of 0.2 limits the allowance to five skins, the extra
            // reach Cast adds.
            float facing = std::max(-glm::dot(dir, h.normal), 0.2f);
            float stop = h.distance - skin_ / facing;
            // The quarter skin of slack also counts surfaces just past the end. With skin 0.08, a
            // zero-length cast straight down finds ground closer than 0.1. A negative `stop`
            // clamps to no move.
            if (stop < len + skin_ * 0.25f) {
                moved = std::clamp(stop, 0.0f, len);
                pos += dir * moved;
                traveled_ += moved;
                Record(h);
                return true;
            }
        }
        moved = len;
        pos += dir * len;
        traveled_ += len;
        return false;
    }

    // The hit fraction is relative to `reach`, not `len`: with len 0.6 and skin 0.08, reach is 1
    // and fraction 0.5 means 0.5 m. A hit may lie past the end of the move; Advance decides
    // whether it counts.
    SweepResult Cast(const glm::vec3& pos, const glm::vec3& dir, float len) {
        SweepResult r;
        float reach = len + skin_ * 5;  // room to find surfaces met at a slant (see Advance)
        btTransform from(btQuaternion::getIdentity(), ToBt(pos));
        btTransform to(btQuaternion::getIdentity(), ToBt(pos + dir * reach));
        Sweep cb(&object_, owner_, ToBt(dir));
        impl_.dynamics.convexSweepTest(shape_, from, to, cb);
        if (!cb.proxy) return r;
        r.hit = true;
        r.distance = cb.m_closestHitFraction * reach;
        r.normal = glm::normalize(ToGlm(cb.normal));
        r.point = ToGlm(cb.point);
        r.proxy = cb.proxy;
        return r;
    }

    // Undoes the deepest overlap, then tests again, since leaving one collider may push the
    // capsule into another. After the last round the position is used as it is. The extra 1%
    // carries it past the surface: depth 0.05 moves it 0.0505. This shift is not counted in
    // `traveled_`.
    glm::vec3 Recover(glm::vec3 pos) {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(shape_));
        for (int i = 0; i < kRecoverIterations; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            Overlap cb(&object_, &probe, owner_);
            impl_.dynamics.contactTest(&probe, cb);
            if (cb.depth <= 0) break;
            pos += ToGlm(cb.push) * 1.01f;
        }
        return pos;
    }

    // A collider met again in a later piece or pass keeps its first point, normal and length, so
    // it is reported once per move. Once the list is full, further colliders still stop the
    // capsule but are not reported.
    void Record(const SweepResult& h) {
        for (int i = 0; i < hitCount_; ++i)
            if (hits_[size_t(i)].collider == h.proxy->collider) return;
        if (hitCount_ == kMaxHits) return;
        HitRecord& rec = hits_[size_t(hitCount_++)];
        rec.collider.Reset(h.proxy->collider);
        rec.point = h.point;
        rec.normal = h.normal;
        rec.moveLength = traveled_;
    }

    PhysicsImpl& impl_;
    btCollisionObject& object_;
    const btConvexShape* shape_;
    const GameObject* owner_;
    float skin_;
    float walkableY_;
    float stepOffset_;
    float traveled_ = 0;
    std::array<HitRecord, kMaxHits> hits_{};
    int hitCount_ = 0;
};

}  // namespace

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    PhysicsImpl* impl = PhysicsImpl::ImplOf(*this);
    if (!impl || !isActiveAndEnabled()) {
        Log::WarnOnce("physics.cc.inactive." + gameObject().Path(),
                      "CharacterController.Move on " + gameObject().Path() +
                          ": the controller is disabled or inactive");
        return CollisionFlags::None;
    }
    if (!detail::IsFinite(motion)) {
        Log::Error("CharacterController.Move on " + gameObject().Path() +
                   ": the motion is not finite; ignored");
        return CollisionFlags::None;
    }
    impl->system.PrepareQuery();
    ColliderProxy* p = PhysicsImpl::ProxyOf(*this);
    if (!p || !p->inWorld) return CollisionFlags::None;  // the shape was refused and logged
    float length = glm::length(motion);
    // A skipped move keeps the old flags, so a grounded character stays grounded. At the default
    // minimum of 0, a zero motion is not skipped.
    if (length < minMoveDistance) {
        velocity_ = glm::vec3(0.0f);
        return collisionFlags_;
    }

    Motor motor(*impl, *p, *this);
    glm::vec3 start = ToGlm(PhysicsImpl::ColliderTransform(*p).getOrigin());
    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 end = motor.Run(start, motion, isGrounded(), flags);

    glm::vec3 displacement = end - start;
    Transform& t = transform();
    // `start` and `end` are capsule centres, not object positions, so only their difference is
    // applied. It includes Recover's push.
    t.SetPosition(t.position() + displacement);
    p->pose = PhysicsImpl::ReadPose(t);
    impl->SetStandalonePose(*p);
    float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? displacement / dt : glm::vec3(0.0f);
    collisionFlags_ = flags;

    // Tell the object's receivers, re-checking both sides before each call (a receiver may destroy).
    glm::vec3 direction = length > 0 ? motion / length : glm::vec3(0.0f);
    const auto& components = gameObject().components();
    for (int i = 0; i < motor.hitCount(); ++i) {
        const HitRecord& rec = motor.hits()[size_t(i)];
        // The count is read anew each time, as a receiver may change the components. The break
        // leaves only this inner loop, so the next hit is still tried.
        for (size_t k = 0; k < components.size(); ++k) {
            Collider* other = rec.collider.Get();
            if (!other || !IsAlive() || !isActiveAndEnabled()) break;
            Component* c = components[k].get();
            if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
            auto* receiver = dynamic_cast<ControllerHitReceiver*>(c);
            if (!receiver) continue;
            ControllerColliderHit hit;
            hit.controller = this;
            hit.collider = other;
            hit.gameObject = &other->gameObject();
            hit.rigidbody = other->attachedRigidbody();
            hit.point = rec.point;
            hit.normal = rec.normal;
            hit.moveDirection = direction;
            hit.moveLength = rec.moveLength;
            receiver->OnControllerColliderHit(hit);
        }
    }
    // Returns the local flags, since a receiver may have called Move again and replaced
    // collisionFlags_.
    return flags;
}

// Fall speed grows before it is used, so a grounded character is still pressed down and finds its
// ground again: with gravity 9.81 and dt 0.02 the speed is 0.196 and the move 0.0039 down. One
// frame later in the air the speed is 0.392.
bool CharacterController::SimpleMove(const glm::vec3& speed) {
    if (!detail::IsFinite(speed)) {
        Log::Error("CharacterController.SimpleMove on " + gameObject().Path() +
                   ": the speed is not finite; ignored");
        return isGrounded();
    }
    float dt = world().time().deltaTime;
    PhysicsImpl* impl = PhysicsImpl::ImplOf(*this);
    float g = impl ? -impl->gravity.y : 9.81f;
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += g * dt;
    Move(glm::vec3(speed.x * dt, -fallSpeed_ * dt, speed.z * dt));
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

}  // namespace engine
