/*
 * Ties a collider's enabled state and lifetime to the physics system, and answers queries from its
 * proxy, which is read only after ImplOf has found the physics data and Flush has run.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine {

Collider::~Collider() {
    if (system_) system_->RemoveCollider(*this, true);
    // A collider destroyed while disabled may still have a proxy kept for its next enable.
    if (parkedIn_) parkedIn_->DropParked(*this);
}

void Collider::OnEnable() {
    world().GetSystem<PhysicsSystem>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    detail::PhysicsImpl* impl = detail::PhysicsImpl::ImplOf(*this);
    if (!impl) return nullptr;
    impl->Flush();
    return proxy_->attached;
}

bool Collider::IsSimulated() const {
    detail::PhysicsImpl* impl = detail::PhysicsImpl::ImplOf(*this);
    if (!impl) return false;
    impl->Flush();
    return proxy_->valid && !proxy_->poseInvalid && (proxy_->inWorld || proxy_->body);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Bounds b{t.position(), glm::vec3(0.0f)};
    if (!IsSimulated()) return b;
    // A temporary proxy with the pose read now, so the box follows a transform moved since the
    // stored pose was taken.
    detail::ColliderProxy probe;
    probe.pose = detail::PhysicsImpl::ReadPose(t);
    probe.offset = proxy_->offset;
    probe.character = proxy_->character;
    btVector3 lo, hi;
    proxy_->shape->getAabb(detail::PhysicsImpl::ColliderTransform(probe), lo, hi);
    b.center = detail::ToGlm((lo + hi) * 0.5f);
    b.extents = detail::ToGlm((hi - lo) * 0.5f);
    return b;
}

}  // namespace engine
