// Keeping Bullet in step with the scene: building shapes from colliders, deciding which colliders form
// which body, reading poses from transforms before a step and writing dynamic bodies back after it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace engine::detail {

namespace {

// A moved static stays awake (and kinematic) this many steps after its last move, so the step after
// the move still refreshes its contacts.
constexpr int kAwakeStepsAfterMove = 2;
// A lower bound is needed because Bullet treats a mass of 0 as a body that cannot move.
constexpr float kMinMass = 1e-7f;  // [Units: kg]

std::string Vec(const glm::vec3& v) {
    return "(" + Format::Shortest(v.x) + ", " + Format::Shortest(v.y) + ", " + Format::Shortest(v.z) + ")";
}

// False for a NaN component as well, since each comparison with NaN fails.
bool AllPositive(const glm::vec3& v) {
    return v.x > 0 && v.y > 0 && v.z > 0;
}

// Bitwise, so that a NaN size compares equal to itself and is reported once, not every step.
bool Same(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// A mesh is compared by address and version, not by content, so a vertex edited in place is
// noticed only once the version changes.
bool Same(const ShapeDesc& a, const ShapeDesc& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.dims, b.dims) && a.mesh == b.mesh &&
           a.meshVersion == b.meshVersion;
}

float MaxOf(float a, float b) {
    return a > b ? a : b;
}

// `height` is the full length from tip to tip, while Bullet wants only the straight part between
// the cap centres. Radius 0.5 and height 2 give a straight part of 1. At height 1 or less nothing
// straight is left, so a sphere takes its place.
std::unique_ptr<btCollisionShape> Capsule(int axis, float radius, float height) {
    if (height <= 2 * radius) return std::make_unique<btSphereShape>(radius);
    float cylinder = height - 2 * radius;
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// Puts a standalone collider in the resting statics' group (pairs with anything but statics) or in the
// default group (pairs with everything). Pairs already made stay until their boxes part.
void SetStaticGroup(btCollisionObject& o, bool resting) {
    btBroadphaseProxy* h = o.getBroadphaseHandle();
    // Without a broad-phase handle the object is not in the world, and there are no filter bits to
    // change.
    if (!h) return;
    h->m_collisionFilterGroup = resting ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    h->m_collisionFilterMask = resting ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                                       : btBroadphaseProxy::AllFilter;
}

// This text is also a marker: RefreshShape compares the problem with it to choose a warning over
// an error, so both uses must go through this function.
const char* ScaledToNothing() {
    return "is scaled to nothing";
}

}  // namespace

WorldPose PhysicsImpl::ReadPose(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

// `offset` is already scaled by RefreshShape, so only rotation and position are applied. A
// character's capsule stays upright however its object is turned, though its offset still turns
// with the object.
btTransform PhysicsImpl::ColliderTransform(const ColliderProxy& p) {
    glm::vec3 origin = p.pose.position + p.pose.rotation * p.offset;
    glm::quat rotation = p.character ? glm::quat(1, 0, 0, 0) : p.pose.rotation;
    return btTransform(ToBt(rotation), ToBt(origin));
}

// Searches the collider's own object first and then each ancestor, so the nearest Rigidbody wins.
// One that is being destroyed or has no proxy is passed over and the search goes on upwards.
// Callers can rely on the result having a proxy.
Rigidbody* PhysicsImpl::FindAttachedBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (!rb->IsDestroying() && rb->proxy_) return rb;
    return nullptr;
}

// Builds the shape for `d` at world scale `scale`; false (with the reason logged) for a shape that
// cannot be simulated. The old shape must already be out of Bullet's world.
bool PhysicsImpl::RefreshShape(ColliderProxy& p, const ShapeDesc& d, const glm::vec3& scale) {
    // False here means nothing changed. Once past this line the function returns true even if the
    // new shape is unusable; `valid` tells the two apart.
    if (p.built && Same(p.desc, d) && Same(p.scale, scale)) return false;
    // Bullet holds raw pointers to the shape, so the collider, or the whole body that contains it,
    // has to leave the world before the shape is freed below.
    if (p.inWorld) RemoveStandalone(p);
    if (p.body) {
        RemoveBodyFromWorld(*p.body);
        p.body->shapeDirty = true;
    }
    // Stored before the checks, so a bad description is reported once and not tried again until it
    // or the scale changes.
    p.desc = d;
    p.scale = scale;
    p.built = true;
    p.valid = false;
    // The shape goes before the mesh array it points to.
    p.shape.reset();
    p.sweepShape.reset();
    p.meshArray.reset();
    // The rebuilt shape is not in the world yet; the next Flush puts it there.
    structureDirty = true;

    // Sizes use the absolute scale, so a mirrored object keeps positive dimensions. The signed
    // scale is still used for centres and mesh vertices.
    const glm::vec3 s = glm::abs(scale);
    std::string problem;
    std::unique_ptr<btCollisionShape> shape;
    if (!IsFinite(d.center) || !IsFinite(d.dims)) {
        problem = "has a non-finite size or centre";
    } else {
        switch (d.kind) {
            case ColliderShape::Box: {
                // Bullet takes half extents: size (2, 4, 2) at scale 0.5 becomes (0.5, 1, 0.5).
                // Testing the raw size first separates bad data from a valid size that scaling has
                // reduced to nothing.
                glm::vec3 half = d.dims * 0.5f * s;
                if (!AllPositive(d.dims)) {
                    problem = "size " + Vec(d.dims) + " must be positive on each axis";
                } else if (!AllPositive(half)) {
                    problem = ScaledToNothing();
                } else {
                    auto box = std::make_unique<btBoxShape>(ToBt(half));
                    // The margin sits inside a box; keep it well inside thin ones.
                    float smallest = std::min({half.x, half.y, half.z});
                    // With a smallest half extent of 0.02 the margin is at most 0.005.
                    box->setMargin(std::min(box->getMargin(), smallest * 0.25f));
                    shape = std::move(box);
                }
                break;
            }
            case ColliderShape::Sphere: {
                // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale
                // (1, 3, 2) becomes 1.5.
                float r = d.dims.x * std::max({s.x, s.y, s.z});
                if (!(d.dims.x > 0))
                    problem = "radius " + Format::Shortest(d.dims.x) + " must be positive";
                else if (!(r > 0))
                    problem = ScaledToNothing();
                else
                    shape = std::make_unique<btSphereShape>(r);
                break;
            }
            case ColliderShape::Character: {
                float r = d.dims.x * MaxOf(s.x, s.z);
                float h = d.dims.y * s.y;
                // The skin width is not multiplied by the scale, unlike the radius and height.
                float skin = d.dims.z;
                if (!(d.dims.x > 0) || !(d.dims.y > 0) || !(skin > 0)) {
                    problem = "radius " + Format::Shortest(d.dims.x) + ", height " +
                              Format::Shortest(d.dims.y) + " and skin width " + Format::Shortest(skin) +
                              " must be positive";
                } else if (!(r > 0) || !(h > 0)) {
                    problem = ScaledToNothing();
                } else {
                    // Moves sweep the true capsule; the one in the world is wider by the skin, so what
                    // the character stands or walks against touches it (contacts, triggers).
                    p.sweepShape = Capsule(1, r, h);
                    // The skin is added at both ends, so the height grows by twice its width.
                    // Radius 0.4, height 1.8 and skin 0.05 become 0.45 and 1.9, which leaves the
                    // straight part at 1.0.
                    shape = Capsule(1, r + skin, h + 2 * skin);
                }
                break;
            }
            case ColliderShape::Capsule: {
                // The axis arrives as a float, and the comparison with its integer form below
                // refuses values such as 1.5.
                int axis = int(d.dims.z);
                if (!(d.dims.x > 0) || !(d.dims.y > 0)) {
                    problem = "radius " + Format::Shortest(d.dims.x) + " and height " +
                              Format::Shortest(d.dims.y) + " must be positive";
                } else if (axis < 0 || axis > 2 || float(axis) != d.dims.z) {
                    problem = "direction " + Format::Shortest(d.dims.z) + " must be 0 (X), 1 (Y) or 2 (Z)";
                } else {
                    // The radius follows the larger scale of the two axes across the capsule, and
                    // the height follows its own axis. Radius 0.5 and height 2 along X at scale
                    // (3, 1, 2) become radius 1 and height 6.
                    float across = axis == 0   ? MaxOf(s.y, s.z)
                                   : axis == 1 ? MaxOf(s.x, s.z)
                                               : MaxOf(s.x, s.y);
                    float r = d.dims.x * across;
                    float h = d.dims.y * s[axis];
                    if (!(r > 0) || !(h > 0))
                        problem = ScaledToNothing();
                    else
                        shape = Capsule(axis, r, h);
                }
                break;
            }
            case ColliderShape::Mesh: {
                const std::vector<glm::vec3>& vertices = d.mesh->meshVertices();
                const std::vector<int>& triangles = d.mesh->meshTriangles();
                size_t vertexCount = vertices.size();
                if (triangles.empty() || triangles.size() % 3 != 0) {
                    problem = "needs three vertex indices per triangle (has " +
                              std::to_string(triangles.size()) + ")";
                    break;
                }
                // Indices are checked here because Bullet reads the vertices through them without
                // a bounds check. The loop stops at the first problem, so the message names the
                // first bad index.
                for (size_t i = 0; i < triangles.size() && problem.empty(); ++i)
                    if (triangles[i] < 0 || size_t(triangles[i]) >= vertexCount)
                        problem = "triangle index " + std::to_string(triangles[i]) + " at " +
                                  std::to_string(i) + " is outside the " + std::to_string(vertexCount) +
                                  " vertices";
                for (size_t i = 0; i < vertexCount && problem.empty(); ++i)
                    if (!IsFinite(vertices[i])) problem = "vertex " + std::to_string(i) + " is not finite";
                if (!problem.empty()) break;
                if (!AllPositive(s)) {
                    problem = ScaledToNothing();
                    break;
                }
                // Bullet's vertex array stores pointers, not copies. The scaled vertices and the
                // indices therefore live in the proxy and must not be resized while the shape
                // exists.
                p.meshVertices.resize(vertexCount * 3);
                // The signed scale is baked into the vertices, so a negative axis mirrors the
                // mesh.
                for (size_t i = 0; i < vertexCount; ++i)
                    for (int k = 0; k < 3; ++k) p.meshVertices[i * 3 + size_t(k)] = vertices[i][k] * scale[k];
                p.meshIndices = triangles;
                p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    int(p.meshIndices.size() / 3), p.meshIndices.data(), int(3 * sizeof(int)),
                    int(vertexCount), p.meshVertices.data(), int(3 * sizeof(btScalar)));
                // Builds the tree over the triangles at once, with compressed bounds. This is the
                // costly step, which the early return for an unchanged description avoids.
                shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
                break;
            }
        }
    }
    if (!shape) {
        // A zero scale is how content hides things; say so once, as a warning.
        std::string line = p.collider->type().name + " on " + p.collider->gameObject().Path() + ": " +
                           problem + "; left out of physics until fixed";
        if (problem == ScaledToNothing())
            Log::Warning(line + " (world scale " + Vec(scale) + ")");
        else
            Log::Error(line);
        return true;
    }
    // Mesh vertices are already in their final place relative to the object. For other shapes a
    // centre of (0, 1, 0) at scale (1, 2, 1) becomes an offset of (0, 2, 0).
    p.offset = d.kind == ColliderShape::Mesh ? glm::vec3(0.0f) : d.center * scale;
    p.shape = std::move(shape);
    p.valid = true;
    return true;
}

// Puts a collider into the world as an object of its own. It needs a valid shape and a current
// pose. The Bullet object is made once and reused, and its user index and pointer are how
// callbacks find their way back to the proxy.
void PhysicsImpl::AddStandalone(ColliderProxy& p) {
    if (!p.object) {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserIndex(kColliderProxy);
        p.object->setUserPointer(&p);
    }
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    int flags = p.character ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    btTransform t = ColliderTransform(p);
    o.setWorldTransform(t);
    // Set to the same pose, so that Bullet has no difference between the two to read as motion.
    o.setInterpolationWorldTransform(t);
    // Must be set before the object is added, because the pair filter compares owners as soon as
    // the broad phase finds a pair.
    p.ownerId = p.attached && p.attached->proxy_ ? p.attached->proxy_->id : 0;
    // Resting statics sit in their own broad-phase group that never pairs with itself, so statics
    // placed over each other cost nothing a step; a moved static joins the default group (below).
    if (p.character)
        dynamics.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else
        dynamics.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Characters are always awake (triggers must see them); statics rest until code moves them.
    o.forceActivationState(p.character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.awakeSteps = 0;
    p.inWorld = true;
}

// Does nothing if the collider is already out. Bullet drops the object's pairs as well, while the
// object and its shape are kept for adding it again.
void PhysicsImpl::RemoveStandalone(ColliderProxy& p) {
    if (!p.inWorld) return;
    dynamics.removeCollisionObject(p.object.get());
    p.inWorld = false;
}

// Moves a collider that is already in the world; `p.pose` must hold the new pose. A character
// needs only the transform and box, since AddStandalone made it kinematic and always awake.
void PhysicsImpl::SetStandalonePose(ColliderProxy& p) {
    btCollisionObject& o = *p.object;
    btTransform t = ColliderTransform(p);
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    if (!p.character) SetStaticGroup(o, false);  // before the box moves, so the move pairs it with statics
    dynamics.updateSingleAabb(&o);
    if (p.character) return;
    // Awake and kinematic while it moves: it then meets other statics and wakes sleeping bodies.
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.forceActivationState(ACTIVE_TAG);
    // Each further move restarts the countdown, which Sync runs down in steps.
    p.awakeSteps = kAwakeStepsAfterMove;
}

// The body leaves the world at once and RebuildBody makes its new shape later, so several
// colliders can join for the price of one rebuild.
void PhysicsImpl::JoinBody(ColliderProxy& p, BodyProxy& b) {
    b.members.push_back(&p);
    p.body = &b;
    RemoveBodyFromWorld(b);
    b.shapeDirty = true;
}

void PhysicsImpl::LeaveBody(ColliderProxy& p) {
    BodyProxy& b = *p.body;
    // The members after this one shift down, so their child indices are stale until RebuildBody
    // numbers them again.
    b.members.erase(std::find(b.members.begin(), b.members.end(), &p));
    p.body = nullptr;
    p.childIndex = -1;
    // Out of the world until rebuilt: its compound may still point at this collider's shape.
    RemoveBodyFromWorld(b);
    b.shapeDirty = true;
    structureDirty = true;
}

// Decides whether a collider is part of a body, stands alone or is left out, and changes only what
// differs from its present state. Triggers, characters and meshes never join a body, even with a
// Rigidbody above them. A collider with a bad shape or pose is left out.
void PhysicsImpl::PlaceCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    Rigidbody* att = FindAttachedBody(c);
    p.attached = att;
    bool trigger = !p.character && c.isTrigger;
    bool usable = p.valid && !p.poseInvalid;
    BodyProxy* want = nullptr;
    if (usable && att && !trigger && !p.character && p.desc.kind != ColliderShape::Mesh) want = att->proxy_;
    // The old body is left before the new one is joined, since a proxy records only one body at a
    // time.
    if (p.body != want) {
        if (p.body) LeaveBody(p);
        if (want) JoinBody(p, *want);
    }
    bool standalone = usable && !want;
    uint32_t owner = att ? att->proxy_->id : 0;
    // The owner and trigger state are fixed when the object is added, so a change to either means
    // taking it out and adding it again. The comparison needs the old trigger flag, which is why
    // the flag is updated after this line and before AddStandalone reads it.
    if (p.inWorld && (!standalone || owner != p.ownerId || trigger != p.trigger)) RemoveStandalone(p);
    p.trigger = trigger;
    if (standalone && !p.inWorld) AddStandalone(p);
}

void PhysicsImpl::AddBodyToWorld(BodyProxy& b) {
    if (b.inWorld) return;
    // A body without colliders still moves, but its empty mask keeps it from pairing with
    // anything.
    int mask = b.members.empty() ? 0 : int(btBroadphaseProxy::AllFilter);
    dynamics.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, mask);
    b.inWorld = true;
    // Remembers the mode the body was added in, so ApplySettings can tell when it has to be added
    // again.
    b.kinematicInWorld = b.applied.isKinematic;
    if (b.applied.isKinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsImpl::RemoveBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Gives the body a shape from its members: the empty shape for none, the member's own shape if
// that fits, otherwise a compound. It then applies the settings and puts the body back into the
// world.
void PhysicsImpl::RebuildBody(BodyProxy& b) {
    RemoveBodyFromWorld(b);
    btRigidBody& body = *b.body;
    const GameObject& owner = b.rigidbody->gameObject();
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &b.emptyShape;
    b.usesCompound = false;
    // A single collider on the body's own object with no offset shares the body's frame, so its
    // shape can be used directly, without the cost of a compound.
    if (b.members.size() == 1 && &b.members[0]->collider->gameObject() == &owner &&
        b.members[0]->offset == glm::vec3(0.0f)) {
        shape = b.members[0]->shape.get();
        b.members[0]->childIndex = 0;
    } else if (!b.members.empty()) {
        // A dynamic tree only pays off for many children.
        compound = std::make_unique<btCompoundShape>(b.members.size() > 8, int(b.members.size()));
        glm::quat inverseBody = glm::inverse(b.pose.rotation);
        for (size_t i = 0; i < b.members.size(); ++i) {
            ColliderProxy& m = *b.members[i];
            // A member on the body's own object gets an exact identity, free of the rounding the
            // calculation below would add.
            if (&m.collider->gameObject() == &owner) {
                m.childPosition = glm::vec3(0.0f);
                m.childRotation = glm::quat(1, 0, 0, 0);
            } else {
                // The world pose is expressed in the body's frame. For a body at (10, 0, 0) turned
                // 90 degrees about Y, a child at (10, 0, -1) gets the local position (1, 0, 0).
                m.childPosition = inverseBody * (m.pose.position - b.pose.position);
                m.childRotation = inverseBody * m.pose.rotation;
            }
            btTransform t(ToBt(m.childRotation), ToBt(m.childPosition + m.childRotation * m.offset));
            compound->addChildShape(t, m.shape.get());
            // ResolveCollider uses Bullet's child index to look up `members`, so the two orders
            // must match.
            m.childIndex = int(i);
        }
        shape = compound.get();
        b.usesCompound = true;
    }
    // The new shape is set before the next line frees the old compound, so the body never points
    // at a freed shape.
    body.setCollisionShape(shape);
    b.compound = std::move(compound);
    if (b.members.empty()) {
        b.localCenter = glm::vec3(0.0f);
    } else {
        btVector3 lo, hi;
        // This is the middle of the shape's bounding box in the body's frame, not a centre of
        // mass.
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        b.localCenter = ToGlm((lo + hi) * 0.5f);
    }
    b.shapeDirty = false;
    // Forced because the inertia depends on the new shape even if no setting has changed. It comes
    // before the body is added, because AddBodyToWorld reads the applied mode.
    ApplySettings(b, true);
    AddBodyToWorld(b);
}

// Copies the Rigidbody's fields to Bullet. They are compared with the last applied set, so plain
// edits to the fields are picked up by Sync without a call, and an unchanged body returns early
// unless `force` is set.
void PhysicsImpl::ApplySettings(BodyProxy& b, bool force) {
    Rigidbody& rb = *b.rigidbody;
    BodySettings s{rb.mass,
                   rb.drag,
                   rb.angularDrag,
                   rb.sleepThreshold,
                   rb.useGravity,
                   rb.isKinematic,
                   uint32_t(rb.constraints())};
    // The step length is part of the test because the damping below is worked out from it.
    if (!force && s == b.applied && b.appliedStep == stepSeconds) return;
    bool massChanged = s.mass != b.applied.mass;
    // Bullet sorts bodies by kind when they are added, so a change between dynamic and kinematic
    // needs a removal and a new add.
    bool reAdd = b.inWorld && s.isKinematic != b.kinematicInWorld;
    if (reAdd) RemoveBodyFromWorld(b);
    btRigidBody& body = *b.body;

    float mass = s.mass;
    // The negated comparison also catches NaN. The body is still simulated, with the smallest mass
    // allowed.
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        if (massChanged || !b.invalidMassLogged)
            Log::Error("Rigidbody on " + rb.gameObject().Path() + ": mass " + Format::Shortest(s.mass) +
                       " must be positive; using " + Format::Shortest(kMinMass));
        b.invalidMassLogged = true;
        mass = kMinMass;
    } else {
        b.invalidMassLogged = false;
    }
    if (s.isKinematic) {
        // Mass 0 makes the inverse mass 0, so contacts cannot push a kinematic body. Clearing the
        // velocities keeps it from carrying on with its earlier motion.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (b.members.empty()) {
            // A solid ball has 2/5 of mass times radius squared, and with radius 0.5 that is 0.1
            // times the mass.
            float i = 0.1f * mass;  // a 0.5 m ball: the body has no shape to measure
            inertia = btVector3(i, i, i);
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        // Brings the world-space inertia up to date with the mass properties just set.
        body.updateInertiaTensor();
        // A body that was kinematic would otherwise never sleep again. Other activation states are
        // left alone, so a settings change does not wake a sleeping body here.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.setGravity(s.useGravity && !s.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));

    // Bullet scales velocity by (1 - d)^dt each step; the usual engine divides it by (1 + drag * dt).
    float dt = stepSeconds > 0 ? stepSeconds : 0.02f;
    // Solving (1 - d)^dt = 1 / (1 + drag * dt) for d gives the formula below. With drag 1 and dt
    // 0.02, d is 1 - 1.02^-50, about 0.63, and each step then multiplies the velocity by 1 / 1.02.
    // A drag that is zero, negative or NaN gives no damping.
    auto damping = [dt](float drag) {
        if (!(drag > 0)) return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    body.setDamping(damping(s.drag), damping(s.angularDrag));

    RigidbodyConstraints c = RigidbodyConstraints(s.constraints);
    // A frozen axis gets factor 0, which cancels impulses along it; a free axis gets 1.
    auto axis = [c](RigidbodyConstraints f) { return HasFlag(c, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    // A freeze stops motion along the axis at once, not only further pushes.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    // The threshold is an energy per unit of mass, v²/2, while Bullet wants a speed: 0.005 becomes
    // 0.1. The same number serves as the limit for turning.
    float speed = s.sleepThreshold > 0 ? std::sqrt(2.0f * s.sleepThreshold) : 0.0f;
    body.setSleepingThresholds(speed, speed);

    b.applied = s;
    b.appliedStep = stepSeconds;
    // Comes after `applied` is updated, because AddBodyToWorld reads the new mode from it.
    if (reAdd) AddBodyToWorld(b);
}

// Settles pending structural changes. Colliders go first, because placing them can change a body's
// members and mark its shape dirty; the second loop then rebuilds each such body once. It returns
// at once when nothing is marked.
void PhysicsImpl::Flush() {
    if (!structureDirty) return;
    structureDirty = false;
    for (auto& up : colliders) {
        ColliderProxy& p = *up;
        if (!p.built) {
            p.pose = ReadPose(p.collider->transform());
            // Starting from the current position keeps the first measured velocity from being a
            // jump from the origin.
            p.stepPosition = p.pose.position;
            p.poseInvalid =
                !IsFinite(p.pose.position) || !IsFinite(p.pose.rotation) || !IsFinite(p.pose.scale);
            // No shape is built from a bad pose, so the collider stays invalid and PlaceCollider
            // leaves it out.
            if (p.poseInvalid)
                Log::Error(p.collider->type().name + " on " + p.collider->gameObject().Path() +
                           ": its transform is not finite; left out of physics until fixed");
            else
                RefreshShape(p, p.collider->Describe(), p.pose.scale);
        }
        PlaceCollider(p);
    }
    // A body whose shape is still good may only need adding back, which does nothing if it is
    // already in the world.
    for (auto& b : bodies) {
        if (b->shapeDirty)
            RebuildBody(*b);
        else
            AddBodyToWorld(*b);
    }
    // Placing marks the structure dirty as it goes; the loops above settled all of it.
    structureDirty = false;
}

// Looks for changes that affect where a collider belongs and reports whether its pose can be used.
// It only marks the structure dirty; the Flush at the end of Sync does the placing. On false the
// caller must not build a shape from this pose.
bool PhysicsImpl::CheckCollider(ColliderProxy& p, const WorldPose& pose) {
    Collider& c = *p.collider;
    Transform* parent = c.transform().parent();
    if (parent != p.parentSeen) {
        // A new parent may bring a new body, or put the collider under a character: re-pair it.
        p.parentSeen = parent;
        // Leaving the world drops the existing pairs, so after the add in Flush the pair filter is
        // asked again under the new parent.
        if (p.inWorld) RemoveStandalone(p);
        if (p.body) RemoveBodyFromWorld(*p.body);
        structureDirty = true;
    }
    bool finite = IsFinite(pose.position) && IsFinite(pose.rotation) && IsFinite(pose.scale);
    if (!finite) {
        // The flag limits the error to one per bad spell, and clearing it below brings the
        // collider back once the pose is finite.
        if (!p.poseInvalid) {
            Log::Error(c.type().name + " on " + c.gameObject().Path() +
                       ": its transform is not finite; left out of physics until fixed");
            p.poseInvalid = true;
            structureDirty = true;
        }
        return false;
    }
    if (p.poseInvalid) {
        p.poseInvalid = false;
        structureDirty = true;
    }
    // The trigger field is polled here, with the same rule PlaceCollider uses, so changing it
    // needs no notification.
    if ((!p.character && c.isTrigger) != p.trigger) structureDirty = true;
    return true;
}

// Brings Bullet up to date with the transforms, both before a step and for queries. Colliders come
// before bodies, because the compound update needs their fresh poses. `forStep` guards what must
// happen once per step: measuring velocities and counting down the awake steps.
void PhysicsImpl::Sync(bool forStep) {
    // New colliders and bodies need a first pose and shape before the loops below can compare
    // against them.
    Flush();
    for (auto& up : colliders) {
        ColliderProxy& p = *up;
        // Colliders on their body's own object are checked with the body below (one pose read).
        if (p.body && &p.collider->gameObject() == &p.body->rigidbody->gameObject()) continue;
        // A collider whose transform has not changed since the last sync keeps the pose read then.
        const Transform& tr = p.collider->transform();
        // The version check spares unmoved colliders the cost of working out a world pose.
        WorldPose pose = tr.worldVersion() == p.poseVersion ? p.pose : ReadPose(tr);
        p.poseVersion = tr.worldVersion();
        if (!CheckCollider(p, pose)) continue;
        bool reshaped = RefreshShape(p, p.collider->Describe(), pose.scale);
        // Must be worked out before the next line overwrites the old pose.
        bool moved = pose.position != p.pose.position || pose.rotation != p.pose.rotation;
        p.pose = pose;
        if (forStep) {
            // Measured from the position at the last step, not from `p.pose`, which queries
            // between steps also update. A move of 0.1 m in a 0.02 s step gives 5 m/s.
            p.velocity = (pose.position - p.stepPosition) / stepSeconds;
            p.stepPosition = pose.position;
        }
        // Members of a body stop here, as their poses are handled with the body. So does a
        // collider that RefreshShape has just taken out, which the final Flush adds at its new
        // pose.
        if (!p.inWorld) continue;
        if (moved || reshaped)
            SetStandalonePose(p);
        else if (forStep && p.awakeSteps > 0 && --p.awakeSteps == 0) {  // queries do not use up steps
            // Goes back to a resting static. With a count of 2, a collider moved before one step
            // stays awake for that step and the next, and rests from the one after.
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            p.object->setCollisionFlags(flags);
            p.object->forceActivationState(ISLAND_SLEEPING);
            SetStaticGroup(*p.object, true);
        }
    }

    for (auto& up : bodies) {
        BodyProxy& b = *up;
        Rigidbody& rb = *b.rigidbody;
        const GameObject& owner = rb.gameObject();
        // Comes first because the pose handling below depends on whether the body is now
        // kinematic.
        ApplySettings(b, false);
        WorldPose pose = ReadPose(rb.transform());
        for (ColliderProxy* m : b.members) {
            if (&m->collider->gameObject() != &owner) continue;
            // This may take the body out of the world, but it does not change `members`, so the
            // loop can go on.
            if (CheckCollider(*m, pose)) RefreshShape(*m, m->collider->Describe(), pose.scale);
            m->pose = pose;
        }
        bool finite = IsFinite(pose.position) && IsFinite(pose.rotation);
        if (!finite) {
            if (!b.poseInvalid)
                Log::Error("Rigidbody on " + owner.Path() + ": its transform is not finite; not synced");
            b.poseInvalid = true;
            continue;
        }
        b.poseInvalid = false;
        btRigidBody& body = *b.body;
        // `b.pose` also holds what WriteBack last wrote, so a difference means that something
        // other than the simulation moved the transform.
        if (pose.position != b.pose.position || pose.rotation != b.pose.rotation) {
            btTransform t(ToBt(pose.rotation), ToBt(pose.position));
            body.setWorldTransform(t);
            // A dynamic body is teleported: both transforms jump, so no speed results, and it is
            // woken to react to its new place. A kinematic body keeps its old interpolation
            // transform, and Bullet takes its velocity from the difference, which lets it push
            // what it meets.
            if (!b.applied.isKinematic) {
                body.setInterpolationWorldTransform(t);
                body.activate(true);
            }
            if (b.inWorld) dynamics.updateSingleAabb(&body);
            // Recorded so that WriteBack does not treat this pose as a result of the simulation.
            b.lastBullet = t;
        }
        b.pose = pose;
        // Child objects can move relative to the body without a rebuild. Each one's local pose is
        // worked out again, and an exact comparison skips those that have stayed put.
        if (b.usesCompound) {
            glm::quat inverseBody = glm::inverse(pose.rotation);
            for (ColliderProxy* m : b.members) {
                if (&m->collider->gameObject() == &owner) continue;
                glm::vec3 position = inverseBody * (m->pose.position - pose.position);
                glm::quat rotation = inverseBody * m->pose.rotation;
                if (position == m->childPosition && rotation == m->childRotation) continue;
                m->childPosition = position;
                m->childRotation = rotation;
                btTransform t(ToBt(rotation), ToBt(position + rotation * m->offset));
                b.compound->updateChildTransform(m->childIndex, t);
            }
        }
        // Kept for contact events, which report the speed of the approach and not what is left
        // after the impact.
        if (forStep) b.preStepVelocity = ToGlm(body.getLinearVelocity());
    }
    // Reshaped, re-parented or repaired colliders find their place before anything queries Bullet.
    Flush();
}

// Copies simulated poses to the transforms after a step. Only dynamic bodies that are awake and in
// the world are written; for a kinematic body the transform is the source, not the result.
void PhysicsImpl::WriteBack() {
    for (auto& up : bodies) {
        BodyProxy& b = *up;
        if (!b.inWorld || b.applied.isKinematic || b.poseInvalid) continue;
        btRigidBody& body = *b.body;
        if (!body.isActive()) continue;
        const btTransform& t = body.getWorldTransform();
        // An unchanged pose is not written, so the transform is not touched for nothing.
        if (t == b.lastBullet) continue;
        glm::vec3 position = ToGlm(t.getOrigin());
        glm::quat rotation = ToGlm(t.getRotation());
        if (!IsFinite(position) || !IsFinite(rotation)) {
            Log::Error("Rigidbody on " + b.rigidbody->gameObject().Path() +
                       ": the simulation produced a non-finite pose; the body was stopped where it last was");
            // The body returns to its last good pose and stops, and the transform is never given
            // the bad values.
            body.setWorldTransform(b.lastBullet);
            body.setInterpolationWorldTransform(b.lastBullet);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        Transform& tr = b.rigidbody->transform();
        tr.SetPositionAndRotation(position, rotation);
        // Read back from the transform instead of using the values just set, because going through
        // a parent's space can round them. Otherwise the next Sync could take the tiny difference
        // for a move, teleport the body and keep it awake.
        b.pose.position = tr.position();
        b.pose.rotation = tr.rotation();
        b.lastBullet = t;
    }
}

}  // namespace engine::detail
