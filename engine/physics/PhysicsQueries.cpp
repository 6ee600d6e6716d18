// Ray casts, sphere casts and overlap tests, filtered by layer mask and the trigger rule.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

namespace detail {

// The layer range is checked before the shift, which is undefined for negative or too large
// counts. A mask of binary 101 accepts layers 0 and 2.
bool PhysicsImpl::PassesQuery(const ColliderProxy& p, LayerMask mask, bool hitTriggers) const {
    int layer = p.collider->gameObject().layer();
    if (layer < 0 || layer > 31) return false;
    if (!((mask >> layer) & 1u)) return false;
    return hitTriggers || !p.trigger;
}

namespace {

// Which collider of an object a query touched. Bodies are filtered per child collider.
struct QueryFilter {
    const PhysicsImpl* impl;
    LayerMask mask;
    bool triggers;

    // A body always passes this first test, because its colliders may sit on objects with
    // different layers; Child filters them once the hit collider is known. Objects that are
    // neither kind of proxy are ignored.
    bool Object(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderProxy)
            return impl->PassesQuery(*static_cast<const ColliderProxy*>(o->getUserPointer()), mask, triggers);
        return o->getUserIndex() == kBodyProxy;
    }
    // Turns a hit into the collider behind it, or null if that collider fails the mask or trigger
    // rule. For a body this is the real filter.
    ColliderProxy* Child(const btCollisionObject* o, int childIndex) const {
        ColliderProxy* p = PhysicsImpl::ResolveCollider(o, childIndex);
        return p && impl->PassesQuery(*p, mask, triggers) ? p : nullptr;
    }
};

// Only the rotation is applied, since a normal is a direction and must not be shifted by the
// object's position.
btVector3 WorldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
    return inWorld ? n : o->getWorldTransform().getBasis() * n;
}

// Keeps the nearest accepted hit. Returning its fraction makes Bullet cut the ray there, so later
// results can only be nearer.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 0, 0};

    explicit ClosestRay(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Object(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound this field holds the child's index, for a mesh the triangle's. Without
        // shape info, -1 lets ResolveCollider pick the object's own collider or first member.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = filter.Child(r.m_collisionObject, child);
        // A refused collider leaves the fraction as it was, so the ray goes on and can still hit
        // what lies behind it.
        if (!p) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        proxy = p;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }
};

// Gathers one record per collider along the whole ray. It never lowers the closest fraction, so
// Bullet does not shorten the ray after a hit. Records arrive in no useful order, and RaycastAll
// sorts them.
struct AllRays : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    std::vector<RayHitRecord>& hits;

    AllRays(const QueryFilter& f, std::vector<RayHitRecord>& out) : filter(f), hits(out) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Object(p); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = filter.Child(r.m_collisionObject, child);
        if (!p) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // A mesh reports every triangle it crosses: keep each collider's nearest.
        for (RayHitRecord& h : hits)
            if (h.proxy == p) {
                // If a mesh is crossed at fraction 0.6 and then reported again at 0.2, the record
                // is replaced, normal included, and the collider still appears once.
                if (r.m_hitFraction < h.fraction) h = {p, r.m_hitFraction, n};
                return m_closestHitFraction;
            }
        hits.push_back({p, r.m_hitFraction, n});
        return m_closestHitFraction;
    }
};

// The sweep counterpart of ClosestRay. It also keeps the contact point, because for a moving
// sphere the point touched is not on the path of its centre.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    explicit ClosestSweep(const QueryFilter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Object(p); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A sweep that starts overlapping reports fraction 0: like a ray from inside, it is not a hit.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = filter.Child(r.m_hitCollisionObject, child);
        if (!p) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        proxy = p;
        normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // The point is stored as Bullet reports it, while the normal may first need turning into
        // world space.
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// Collects each collider that the probe touches, once. A single collider can produce several
// contact points, hence the search of `found` before adding.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*>& found;

    Overlaps(const QueryFilter& f, const btCollisionObject* p, std::vector<Collider*>& out)
        : filter(f), probe(p), found(out) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filter.Object(p); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points that are merely close, with a positive distance. Exactly
        // touching, at 0, counts as an overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe may be on either side of the contact, and the child index has to be taken from
        // the same side as the other object.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderProxy* p = filter.Child(other, probeFirst ? index1 : index0);
        if (p && std::find(found.begin(), found.end(), p->collider) == found.end())
            found.push_back(p->collider);
        return 0;
    }
};

void FillHit(RaycastHit& hit, const ColliderProxy& p, const glm::vec3& point, const glm::vec3& normal,
             float distance) {
    hit.collider = p.collider;
    hit.gameObject = &p.collider->gameObject();
    // This is the Rigidbody the collider follows, so a trigger or mesh that is not part of the
    // body still reports it.
    hit.rigidbody = p.attached;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
}

// Checks a query's ray; false (logged once) for input that cannot find anything.
bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unitDir,
              float& distance) {
    // Checked before anything reaches Bullet. On success `unitDir` has length 1 and `distance` is
    // the length to use: direction (0, 0, 2) with a maximum of 10 gives (0, 0, 1) and 10. On
    // failure neither output may be read.
    if (!IsFinite(origin) || !IsFinite(direction)) {
        Log::WarnOnce("physics.query.nonfinite",
                      "Physics query with a non-finite origin or direction finds nothing");
        return false;
    }
    float len = glm::length(direction);
    // Written as a negation so that a NaN length is refused too.
    if (!(len > 1e-8f)) {
        Log::WarnOnce("physics.query.zerodir", "Physics query with a zero direction finds nothing");
        return false;
    }
    // A zero, negative or NaN distance finds nothing, without a warning.
    if (!(maxDistance > 0)) return false;
    unitDir = direction / len;
    // The cap also turns an infinite distance into a finite one, which the end point of the ray
    // needs.
    distance = std::min(maxDistance, PhysicsSystem::kMaxQueryDistance);
    return true;
}

}  // namespace
}  // namespace detail

using detail::ToBt;
using detail::ToGlm;

// Finds the nearest hit. `hit` is written only when the result is true. Bullet works in fractions
// of the segment, so the ray is built from the capped distance and the fraction is scaled by that
// same value.
bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            RaycastHit& hit, LayerMask mask, QueryTriggerInteraction triggers) {
    glm::vec3 dir;
    float distance;
    if (!detail::RayInput(origin, direction, maxDistance, dir, distance)) return false;
    PrepareQuery();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    detail::ClosestRay cb({impl_.get(), mask, impl_->UseTriggers(triggers)});
    impl_->dynamics.rayTest(from, to, cb);
    if (!cb.proxy) return false;
    // A fraction of 0.25 on a 40 m ray is a hit at 10 m. Using `maxDistance` here would be wrong
    // whenever RayInput has capped it.
    float d = cb.m_closestHitFraction * distance;
    detail::FillHit(hit, *cb.proxy, origin + dir * d, glm::normalize(ToGlm(cb.normal)), d);
    return true;
}

// Does the same work as the overload above and drops the details; the nearest hit is still
// searched for.
bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            LayerMask mask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, ignored, mask, triggers);
}

int PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::vector<RaycastHit>& hits, LayerMask mask,
                              QueryTriggerInteraction triggers) {
    // Cleared before the input check, so a refused query leaves an empty list that agrees with the
    // returned 0.
    hits.clear();
    glm::vec3 dir;
    float distance;
    if (!detail::RayInput(origin, direction, maxDistance, dir, distance)) return 0;
    PrepareQuery();
    std::vector<detail::RayHitRecord>& records = impl_->rayHits;  // reused: the aim ray runs every frame
    records.clear();
    detail::AllRays cb({impl_.get(), mask, impl_->UseTriggers(triggers)}, records);
    impl_->dynamics.rayTest(ToBt(origin), ToBt(origin + dir * distance), cb);
    // Bullet visits objects in the order of its tree, not by distance. The fractions share one ray
    // length, so sorting by them sorts by distance.
    std::sort(
        records.begin(), records.end(),
        [](const detail::RayHitRecord& a, const detail::RayHitRecord& b) { return a.fraction < b.fraction; });
    // The hits are written over the resized list in sorted order, nearest first.
    hits.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        float d = records[i].fraction * distance;
        detail::FillHit(hits[i], *records[i].proxy, origin + dir * d,
                        glm::normalize(ToGlm(records[i].normal)), d);
    }
    return int(hits.size());
}

// Finds the first collider met by a moving sphere. The reported distance is how far the centre
// travels, not the distance to the contact point: with radius 0.5 and a wall 10 m straight ahead
// it is 9.5, while the point lies on the wall.
bool PhysicsSystem::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                               float maxDistance, RaycastHit& hit, LayerMask mask,
                               QueryTriggerInteraction triggers) {
    glm::vec3 dir;
    float distance;
    if (!detail::RayInput(origin, direction, maxDistance, dir, distance)) return false;
    // The negation refuses NaN, and the second test refuses an infinite radius.
    if (!(radius > 0) || !std::isfinite(radius)) {
        Log::WarnOnce("physics.query.radius", "SphereCast with a radius that is not positive finds nothing");
        return false;
    }
    PrepareQuery();
    // The shape lives on the stack because Bullet uses it only during the sweep call.
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * distance));
    detail::ClosestSweep cb({impl_.get(), mask, impl_->UseTriggers(triggers)});
    impl_->dynamics.convexSweepTest(&sphere, from, to, cb);
    if (!cb.proxy) return false;
    detail::FillHit(hit, *cb.proxy, ToGlm(cb.point), glm::normalize(ToGlm(cb.normal)),
                    cb.m_closestHitFraction * distance);
    return true;
}

// Lists the colliders that touch or overlap the sphere, each once and in no particular order. The
// returned count equals the size of `results`, which is emptied even when the input is refused.
int PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                 LayerMask mask, QueryTriggerInteraction triggers) {
    results.clear();
    if (!detail::IsFinite(center) || !(radius > 0) || !std::isfinite(radius)) {
        Log::WarnOnce("physics.query.overlap", "OverlapSphere needs a finite centre and a positive radius");
        return 0;
    }
    PrepareQuery();
    btSphereShape sphere(radius);
    // The probe is never added to the world. It only carries the shape and position for this test,
    // and Overlaps uses its address to tell it from the object it met.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    detail::Overlaps cb({impl_.get(), mask, impl_->UseTriggers(triggers)}, &probe, results);
    impl_->dynamics.contactTest(&probe, cb);
    return int(results.size());
}

}  // namespace engine
