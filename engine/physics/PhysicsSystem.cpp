/*
 * Keeps a Bullet dynamics world in step with the engine's collider and rigidbody components. A
 * component gets a proxy, owned here in a vector and pointed to by the component; the proxy
 * remembers its slot, so removal swaps in the last element instead of shifting the rest. Adding a
 * proxy or removing a body sets structureDirty and leaves placement in the Bullet world to a later
 * flush. A disabled collider's proxy is parked and taken back on its next enable, which saves
 * rebuilding its shape. PhysicsSystem guards against double adds and removes and keeps the
 * component pointers matched to the proxies.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletPool.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

namespace detail {

PhysicsImpl::PhysicsImpl(World& w, PhysicsSystem& s) : world(w), system(s) {
    (void)BulletPoolHeapBlocks();  // links the pool, which installs itself before main
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(ToBt(gravity));
    // Static objects sleep and moved ones get their boxes updated by us, so Bullet need not refresh
    // every box every step.
    dynamics.setForceUpdateAllAabbs(false);
    colliders.reserve(256);
    parked.reserve(256);
    bodies.reserve(128);
    pairs.reserve(256);
    seen.reserve(256);
    merged.reserve(256);
    events.reserve(128);
}

PhysicsImpl::~PhysicsImpl() {
    // Bullet's world must let go of every object before the objects go.
    for (auto& b : bodies) {
        RemoveBodyFromWorld(*b);
        // Components can outlive the system. With these pointers null, ImplOf and ProxyOf return
        // null for them instead of a dangling address.
        b->rigidbody->system_ = nullptr;
        b->rigidbody->proxy_ = nullptr;
    }
    for (auto& p : colliders) {
        if (p->inWorld) RemoveStandalone(*p);
        p->collider->system_ = nullptr;
        p->collider->proxy_ = nullptr;
    }
    for (auto& p : parked) p->collider->parkedIn_ = nullptr;
}

bool PhysicsImpl::queriesHitTriggers() const {
    return system.queriesHitTriggers;
}

BodyProxy* PhysicsImpl::ProxyOf(const Rigidbody& rb) {
    return rb.proxy_;
}

PhysicsImpl* PhysicsImpl::ImplOf(const Collider& c) {
    return c.system_ ? c.system_->impl_.get() : nullptr;
}

PhysicsImpl* PhysicsImpl::ImplOf(const Rigidbody& rb) {
    return rb.system_ ? rb.system_->impl_.get() : nullptr;
}

ColliderProxy* PhysicsImpl::AddCollider(Collider& c, bool parked) {
    std::unique_ptr<ColliderProxy> owned;
    if (parked) owned = TakeParked(c);
    if (owned) {
        // Its shape and Bullet object stay; where it lives and how it moved are found afresh. A shape
        // that changed while it was off is rebuilt by the next sync, as for any resize.
        ColliderProxy& p = *owned;
        p.attached = nullptr;
        p.body = nullptr;
        p.childIndex = -1;
        p.inWorld = false;
        p.ownerId = 0;
        p.pose = ReadPose(c.transform());
        p.poseVersion = ~uint64_t(0);
        p.stepPosition = p.pose.position;
        p.velocity = glm::vec3(0.0f);
        p.awakeSteps = 0;
        // A NaN or infinite pose clears the built mark, so the kept shape is not taken as ready.
        if (!IsFinite(p.pose.position) || !IsFinite(p.pose.rotation) || !IsFinite(p.pose.scale))
            p.built = false;
    } else {
        owned = std::make_unique<ColliderProxy>();
        owned->collider = &c;
        owned->character = dynamic_cast<CharacterController*>(&c);
    }
    ColliderProxy* p = owned.get();
    // A reused proxy gets a new id too. Bodies draw from the same counter, so a collider and a
    // body do not share a number.
    p->id = nextId++;
    p->slot = colliders.size();
    p->parentSeen = c.transform().parent();
    colliders.push_back(std::move(owned));
    structureDirty = true;
    return p;
}

// Pairs end first, while the proxy is still attached and in its slot. Without `park` the proxy is
// destroyed on return, so `p` must not be used afterwards.
void PhysicsImpl::RemoveCollider(ColliderProxy& p, bool park) {
    EndPairsOf(p);
    if (p.body) LeaveBody(p);
    if (p.inWorld) RemoveStandalone(p);
    size_t slot = p.slot;
    std::unique_ptr<ColliderProxy> owned = std::move(colliders[slot]);
    // With five colliders, removing slot 1 moves the one in slot 4 there and rewrites its slot to
    // 1. When the last one is removed this must be skipped, since its entry is already null and
    // would be dereferenced.
    if (slot != colliders.size() - 1) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    if (park) parked.push_back(std::move(owned));
}

std::unique_ptr<ColliderProxy> PhysicsImpl::TakeParked(const Collider& c) {
    for (size_t i = 0; i < parked.size(); ++i)
        if (parked[i]->collider == &c) {
            std::unique_ptr<ColliderProxy> p = std::move(parked[i]);
            parked[i] = std::move(parked.back());
            parked.pop_back();
            return p;
        }
    return nullptr;
}

void PhysicsImpl::DropParked(const Collider& c) {
    // The returned owner is discarded, which destroys the proxy; if nothing is parked for `c`,
    // nothing happens.
    TakeParked(c);
}

BodyProxy* PhysicsImpl::AddBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy* b = owned.get();
    b->rigidbody = &rb;
    b->id = nextId++;
    b->slot = bodies.size();
    // The null motion state means Bullet keeps the pose in the body itself, so it is set by hand
    // below. The body is not added to the world here.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b->emptyShape, btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kBodyProxy);
    // The address stays good when `bodies` grows or reorders, because the vector holds owning
    // pointers, not the proxies themselves.
    b->body->setUserPointer(b);
    // Without this flag Bullet would overwrite the body's own gravity with the world's when it is
    // added or when world gravity changes.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->pose = ReadPose(rb.transform());
    btTransform t(ToBt(b->pose.rotation), ToBt(b->pose.position));
    b->body->setWorldTransform(t);
    b->body->setInterpolationWorldTransform(t);
    b->lastBullet = t;
    bodies.push_back(std::move(owned));
    structureDirty = true;
    return b;
}

void PhysicsImpl::RemoveBody(BodyProxy& b) {
    RemoveBodyFromWorld(b);
    // Its colliders stay and become static colliders (or join a body further up) at the next flush.
    for (ColliderProxy* m : b.members) {
        m->body = nullptr;
        m->childIndex = -1;
    }
    b.members.clear();
    // Copied out because the move below destroys `b`, or pop_back does if it is last.
    size_t slot = b.slot;
    if (slot != bodies.size() - 1) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    structureDirty = true;
}

}  // namespace detail

PhysicsSystem::PhysicsSystem(World& world)
    : WorldSystem(world), impl_(std::make_unique<detail::PhysicsImpl>(world, *this)) {}

// Defined here because the header only forward-declares PhysicsImpl, and unique_ptr needs the
// complete type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnFixedStep(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    detail::PhysicsImpl& impl = *impl_;
    impl.stepSeconds = dt;
    impl.Sync(true);
    // Zero substeps makes Bullet take one step of exactly `dt`: 0.02 advances 0.02 at once, with
    // no remainder carried over. Write-back follows before dispatch, so contact handlers see the
    // transforms after the step.
    impl.dynamics.stepSimulation(dt, 0, dt);
    impl.WriteBack();
    impl.ScanContacts();
    impl.Dispatch();
}

glm::vec3 PhysicsSystem::gravity() const {
    return impl_->gravity;
}

void PhysicsSystem::SetGravity(const glm::vec3& g) {
    if (!detail::IsFinite(g)) {
        Log::Error("PhysicsSystem::SetGravity: gravity must be finite; kept the old value");
        return;
    }
    impl_->gravity = g;
    impl_->dynamics.setGravity(detail::ToBt(g));
    // Bodies ignore world gravity because of their flag, so the new value has to be applied to
    // them one by one.
    for (auto& b : impl_->bodies) impl_->ApplySettings(*b, true);
}

void PhysicsSystem::SyncTransforms() {
    impl_->Sync(false);
}

void PhysicsSystem::PrepareQuery() {
    if (autoSyncTransforms)
        impl_->Sync(false);
    else
        impl_->Flush();
}

int PhysicsSystem::SimulatedColliderCount() const {
    int n = 0;
    for (const auto& p : impl_->colliders)
        if (p->valid && (p->inWorld || p->body)) ++n;
    return n;
}

int PhysicsSystem::SimulatedBodyCount() const {
    int n = 0;
    for (const auto& b : impl_->bodies)
        if (b->inWorld) ++n;
    return n;
}

void PhysicsSystem::AddCollider(Collider& c) {
    if (c.proxy_) return;
    c.system_ = this;
    // `parkedIn_` tells whether a kept proxy is waiting here, so it must be read before it is
    // cleared.
    c.proxy_ = impl_->AddCollider(c, c.parkedIn_ == this);
    c.parkedIn_ = nullptr;
}

void PhysicsSystem::RemoveCollider(Collider& c, bool destroying) {
    if (!c.proxy_) return;
    impl_->RemoveCollider(*c.proxy_, !destroying);
    // Cleared in both cases: the proxy is now either destroyed or parked, and a null pointer lets
    // the next AddCollider go through.
    c.proxy_ = nullptr;
    c.system_ = nullptr;
    if (!destroying) c.parkedIn_ = this;
}

void PhysicsSystem::DropParked(Collider& c) {
    impl_->DropParked(c);
    c.parkedIn_ = nullptr;
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    rb.system_ = this;
    rb.proxy_ = impl_->AddBody(rb);
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
    if (!rb.proxy_) return;
    impl_->RemoveBody(*rb.proxy_);
    rb.proxy_ = nullptr;
    rb.system_ = nullptr;
}

void RegisterPhysicsComponents() {
    RegisterComponent<Collider>();
    RegisterComponent<BoxCollider>();
    RegisterComponent<SphereCollider>();
    RegisterComponent<CapsuleCollider>();
    RegisterComponent<MeshCollider>();
    RegisterComponent<CharacterController>();
    RegisterComponent<Rigidbody>();
}

}  // namespace engine
