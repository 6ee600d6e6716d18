// Contact events: after each step the dispatcher's manifolds are scanned for touching collider pairs,
// compared with the pairs of the step before, and the changes are delivered to both sides' components.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine::detail {

namespace {

// The key depends on order: ids 3 and 7 give 3 in the upper 32 bits and 7 in the lower, while 7
// and 3 give another key. ScanContacts therefore puts the smaller id first before it calls this.
uint64_t PairKey(const ColliderProxy& a, const ColliderProxy& b) {
    return (uint64_t(a.id) << 32) | b.id;
}

// A collider that is not part of a body counts as not dynamic, and so does one in a kinematic
// body. It reads the settings last applied to Bullet, not the Rigidbody's fields, which may have
// changed since.
bool IsDynamic(const ColliderProxy& p) {
    return p.body && !p.body->applied.isKinematic;
}

const GameObject* ObjectOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderProxy)
        return &static_cast<const ColliderProxy*>(o->getUserPointer())->collider->gameObject();
    if (o->getUserIndex() == kBodyProxy)
        return &static_cast<const BodyProxy*>(o->getUserPointer())->rigidbody->gameObject();
    return nullptr;
}

// A standalone collider gives the id of the Rigidbody it is attached to, a body gives its own id,
// and 0 means no owner. Two objects with the same non-zero result belong to one Rigidbody.
uint32_t OwnerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderProxy)
        return static_cast<const ColliderProxy*>(o->getUserPointer())->ownerId;
    if (o->getUserIndex() == kBodyProxy) return static_cast<const BodyProxy*>(o->getUserPointer())->id;
    return 0;
}

bool IsCharacter(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderProxy &&
           static_cast<const ColliderProxy*>(o->getUserPointer())->character;
}

// The walk starts at the parent, so an object is not below itself.
bool IsBelow(const GameObject* child, const GameObject* ancestor) {
    for (const Transform* t = child->transform().parent(); t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

bool IsCompound(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyProxy &&
           static_cast<const BodyProxy*>(o->getUserPointer())->usesCompound;
}

// A body's velocity is the one Sync saved before the step, because by the time contacts are
// scanned the solver has already changed the live one. A standalone collider has no simulated
// velocity, so the one measured from its transform is used.
glm::vec3 VelocityOf(const ColliderProxy& p) {
    return p.body ? p.body->preStepVelocity : p.velocity;
}

}  // namespace

// Both sides must accept each other's group, which is how resting statics refuse one another. The
// ownership and parenting tests after that are what the group bits cannot express.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    uint32_t owner0 = OwnerOf(o0);
    // Triggers and meshes attached to a Rigidbody stay outside its body, so without this they
    // would touch the body they follow. The test for 0 keeps unowned colliders, which all share
    // that value, able to pair.
    if (owner0 != 0 && owner0 == OwnerOf(o1)) return false;
    // A character ignores whatever is parented beneath it. The test runs both ways round because
    // either proxy may be the character.
    if (IsCharacter(o0) && IsBelow(ObjectOf(o1), ObjectOf(o0))) return false;
    if (IsCharacter(o1) && IsBelow(ObjectOf(o0), ObjectOf(o1))) return false;
    return true;
}

// For a compound body the child index is the position in `members`, which RebuildBody keeps equal
// to the compound's child order. A standalone collider returns before the index is looked at, so a
// mesh's triangle number does no harm here. An index of -1 or one out of range falls back to the
// first member, and a body without members gives null.
ColliderProxy* PhysicsImpl::ResolveCollider(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderProxy) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyProxy) return nullptr;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (b->members.empty()) return nullptr;
    if (b->usesCompound && childIndex >= 0 && size_t(childIndex) < b->members.size())
        return b->members[size_t(childIndex)];
    return b->members[0];
}

// Records an event for Dispatch to deliver later. It holds references to the colliders and copies
// of the contact data, since the manifold does not outlive the step and a collider may be gone by
// delivery.
void PhysicsImpl::QueueEvent(EventKind kind, const PairState& pair) {
    PendingEvent& e = events.emplace_back();
    e.kind = kind;
    e.a.Reset(pair.a->collider);
    e.b.Reset(pair.b->collider);
    e.contactCount = 0;
    if (kind != EventKind::CollisionEnter || !pair.manifold) return;
    // This is b as seen from a; DeliverSide negates it for side b, so each side receives the
    // other's velocity minus its own.
    e.relativeVelocity = VelocityOf(*pair.b) - VelocityOf(*pair.a);
    const btPersistentManifold& m = *pair.manifold;
    for (int j = 0; j < m.getNumContacts() && e.contactCount < Collision::kMaxContacts; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        // A manifold of a compound body can also hold points of other collider pairs, which match
        // neither order below and are skipped. The two orders both occur because ScanContacts may
        // have swapped a and b to sort their ids.
        ColliderProxy* c0 = ResolveCollider(m.getBody0(), pt.m_index0);
        ColliderProxy* c1 = ResolveCollider(m.getBody1(), pt.m_index1);
        // The normal points from body 1 towards body 0; we store it from b towards a.
        float sign;
        if (c0 == pair.a && c1 == pair.b)
            sign = 1;
        else if (c0 == pair.b && c1 == pair.a)
            sign = -1;
        else
            continue;
        int k = e.contactCount++;
        // The stored point lies halfway between the two surfaces. The separation is negative when
        // they overlap.
        e.points[k] = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        e.normals[k] = ToGlm(pt.m_normalWorldOnB) * sign;
        e.separations[k] = pt.getDistance();
    }
}

// Collects this step's touching pairs in `seen`, sorts them by key, and walks them beside the
// sorted `pairs` of the previous step. With old keys 4 and 9 and new keys 9 and 12, key 4 gets an
// exit, 9 carries on and 12 gets an enter. The walk relies on `pairs` being sorted and free of
// duplicates.
void PhysicsImpl::ScanContacts() {
    seen.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        // Only a compound body can put several collider pairs in one manifold.
        if (count > 1 && !IsCompound(m->getBody0()) && !IsCompound(m->getBody1())) count = 1;
        uint64_t lastKey = 0;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderProxy* a = ResolveCollider(m->getBody0(), pt.m_index0);
            ColliderProxy* b = ResolveCollider(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet may list the two objects in either order; sorting by id gives a pair the same
            // key in each step.
            if (a->id > b->id) std::swap(a, b);
            uint64_t key = PairKey(*a, *b);
            // Neighbouring points usually belong to the same pair, so this drops most repeats
            // early. Repeats that are not adjacent are removed after the sort.
            if (key == lastKey) continue;
            lastKey = key;
            bool trigger = a->trigger || b->trigger;
            // A character's touches of static things are its moves' business (OnControllerColliderHit).
            if (!trigger && ((a->character && !IsDynamic(*b)) || (b->character && !IsDynamic(*a)))) continue;
            seen.push_back({key, a, b, trigger, m});
        }
    }
    std::sort(seen.begin(), seen.end(), [](const PairState& x, const PairState& y) { return x.key < y.key; });
    // One entry per key must remain, or the walk below would queue a second enter for the same
    // pair.
    seen.erase(std::unique(seen.begin(), seen.end(),
                           [](const PairState& x, const PairState& y) { return x.key == y.key; }),
               seen.end());

    merged.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < seen.size()) {
        // The end-of-list tests come first, so neither list is indexed past its end once the other
        // still has entries.
        if (j == seen.size() || (i < pairs.size() && pairs[i].key < seen[j].key)) {
            QueueEvent(pairs[i].trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pairs[i]);
            ++i;
        } else if (i == pairs.size() || seen[j].key < pairs[i].key) {
            QueueEvent(seen[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, seen[j]);
            merged.push_back(seen[j]);
            ++j;
        } else {
            // A collider switched to or from trigger while touching ends the old kind of contact
            // and starts the new one, so enters and exits stay matched. A lasting contact only
            // produces an event for triggers.
            if (pairs[i].trigger != seen[j].trigger) {
                QueueEvent(pairs[i].trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pairs[i]);
                QueueEvent(seen[j].trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, seen[j]);
            } else if (seen[j].trigger) {
                QueueEvent(EventKind::TriggerStay, seen[j]);
            }
            // The new entry replaces the old one, so the trigger flag remembered for a later exit
            // is the current one.
            merged.push_back(seen[j]);
            ++i;
            ++j;
        }
    }
    pairs.swap(merged);
    for (PairState& p : pairs) p.manifold = nullptr;  // not valid past this step
}

// Queues the exit for each pair that includes `p` and closes the gaps in place. `keep` never
// passes `i`, so no unread entry is overwritten, and the remaining pairs keep the order
// ScanContacts needs. The events are only queued here; Dispatch delivers them.
void PhysicsImpl::EndPairsOf(ColliderProxy& p) {
    size_t keep = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].a == &p || pairs[i].b == &p)
            QueueEvent(pairs[i].trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pairs[i]);
        else
            pairs[keep++] = pairs[i];
    }
    pairs.resize(keep);
}

namespace {

// Delivers one side of an event to the enabled components of `target`. The pair is re-checked before
// every call: a hook may destroy or deactivate either side.
void DeliverTo(GameObject& target, const PendingEvent& e, bool sideA, const Collision* collision) {
    const Ref<Collider>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider>& otherRef = sideA ? e.b : e.a;
    const auto& components = target.components();
    // The size is read on each pass and components are fetched by index, because a hook may add
    // components and make the vector reallocate.
    for (size_t k = 0; k < components.size(); ++k) {
        if (!target.IsAlive()) return;
        Collider* other = otherRef.Get();
        if (!selfRef.Get() || !other) return;
        Component* c = components[k].get();
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        switch (e.kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(*other);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(*other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(*other);
                break;
            case EventKind::CollisionEnter:
                c->OnCollisionEnter(*collision);
                break;
            case EventKind::CollisionExit:
                // Only components that also implement CollisionExitReceiver hear about the end of
                // a collision.
                if (auto* r = dynamic_cast<CollisionExitReceiver*>(c)) r->OnCollisionExit(*collision);
                break;
        }
    }
}

// Builds the event as one side sees it and delivers it. Stored normals point from b to a, so
// flipping the sign for side b makes each side's normal point from the other collider towards
// itself. If either collider no longer resolves, nothing is delivered.
void DeliverSide(const PendingEvent& e, bool sideA) {
    Collider* self = (sideA ? e.a : e.b).Get();
    Collider* other = (sideA ? e.b : e.a).Get();
    if (!self || !other) return;
    Collision collision;
    // Stays null for trigger events, whose hooks take the other collider instead.
    const Collision* payload = nullptr;
    if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) {
        float sign = sideA ? 1.0f : -1.0f;
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = other->attachedRigidbody();
        collision.relativeVelocity = e.relativeVelocity * sign;
        collision.contactCount = e.contactCount;
        for (int k = 0; k < e.contactCount; ++k) {
            ContactPoint& cp = collision.contactPoints[size_t(k)];
            cp.point = e.points[k];
            cp.normal = e.normals[k] * sign;
            cp.separation = e.separations[k];
            cp.thisCollider = self;
            cp.otherCollider = other;
        }
        payload = &collision;
    }
    GameObject& object = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    DeliverTo(object, e, sideA, payload);
    // The body's object hears about its child colliders' contacts too.
    if (bodyObject && bodyObject != &object && bodyObject->IsAlive())
        DeliverTo(*bodyObject, e, sideA, payload);
}

}  // namespace

void PhysicsImpl::Dispatch() {
    if (dispatching) return;  // a hook flushed more events: the running loop picks them up
    dispatching = true;
    // Index loop over copies: hooks may queue more events (exits of what they disable or destroy).
    for (size_t i = 0; i < events.size(); ++i) {
        // The copy is needed because a hook that queues an event can reallocate `events`. An exit
        // queued while event 2 of 5 is handled becomes event 6 and is delivered by this same loop.
        PendingEvent e = events[i];
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
    events.clear();
    dispatching = false;
}

}  // namespace engine::detail
