// The Bullet side of the physics service. Only the physics .cpp files include this header; game code
// never sees Bullet.
//
// Every enabled collider has a ColliderProxy. A solid collider that belongs to a Rigidbody is a child
// shape of that body's btRigidBody (BodyProxy); every other collider (static, trigger, mesh, character)
// has its own btCollisionObject. Static objects rest in Bullet's sleeping state so that two of them never
// cost a narrow-phase test; one that code moves is woken as a kinematic object for a few steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class World;
class PhysicsSystem;
class Rigidbody;
class CharacterController;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What btCollisionObject::getUserIndex() says the user pointer is.
enum ProxyKind : int { kColliderProxy = 1, kBodyProxy = 2 };

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    CharacterController* character = nullptr;  // set for character bodies
    uint32_t id = 0;
    size_t slot = 0;  // index in PhysicsImpl::colliders

    // shape, as last built from Describe() and the world scale
    ShapeDesc desc{};
    glm::vec3 scale{1.0f};
    bool built = false;      // desc and scale hold what was last looked at
    bool valid = false;      // ... and they made a usable shape
    bool trigger = false;    // isTrigger when the shape was placed
    glm::vec3 offset{0.0f};  // the scaled centre, in the object's rotated frame
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> sweepShape;  // characters: the capsule without the skin
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;

    // where the shape lives: a child of a body, or its own object
    Rigidbody* attached = nullptr;
    BodyProxy* body = nullptr;
    int childIndex = -1;
    glm::vec3 childPosition{0.0f};  // object pose relative to the body's object (members on child objects)
    glm::quat childRotation{1, 0, 0, 0};
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    uint32_t ownerId = 0;  // the attached body's id; pairs with the same owner are never made

    Transform* parentSeen = nullptr;
    WorldPose pose{};
    // The transform's world version `pose` was read at; while it holds, the sync takes `pose` as is.
    uint64_t poseVersion = ~uint64_t(0);
    bool poseInvalid = false;      // the transform held a non-finite value (logged once)
    glm::vec3 stepPosition{0.0f};  // position at the last physics step, for the velocity of moved statics
    glm::vec3 velocity{0.0f};
    int awakeSteps = 0;  // a moved static stays awake this many more steps
};

struct BodySettings {
    float mass = -1, drag = -1, angularDrag = -1, sleepThreshold = -1;
    bool useGravity = false, isKinematic = false;
    uint32_t constraints = 0;
    bool operator==(const BodySettings&) const = default;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    uint32_t id = 0;
    size_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // used unless one centred collider on the body's own object
    btCompoundShape emptyShape{false, 0};       // a body with no solid colliders
    bool usesCompound = false;
    std::vector<ColliderProxy*> members;
    bool shapeDirty = true;
    bool inWorld = false;
    bool kinematicInWorld = false;
    BodySettings applied{};
    float appliedStep = 0;  // the step the damping was converted for
    bool invalidMassLogged = false;
    glm::vec3 localCenter{0.0f};  // centre of the colliders, body space
    WorldPose pose{};             // the transform pose as last synced or written
    btTransform lastBullet;       // the body pose after the last sync or write-back
    bool poseInvalid = false;
    glm::vec3 preStepVelocity{0.0f};
};

enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// One change of a pair, queued after a step and delivered to both sides. Contact normals point from b
// towards a; relativeVelocity is b's velocity minus a's.
struct PendingEvent {
    EventKind kind = EventKind::TriggerEnter;
    Ref<Collider> a, b;
    glm::vec3 relativeVelocity{0.0f};
    int contactCount = 0;
    glm::vec3 points[Collision::kMaxContacts];
    glm::vec3 normals[Collision::kMaxContacts];
    float separations[Collision::kMaxContacts];
};

struct RayHitRecord {
    ColliderProxy* proxy;
    float fraction;
    btVector3 normal;
};

struct PairState {
    uint64_t key = 0;
    ColliderProxy* a = nullptr;  // lower id
    ColliderProxy* b = nullptr;
    bool trigger = false;
    const btPersistentManifold* manifold = nullptr;  // this step's, while scanning
};

// Rejects pairs that belong to one body and pairs of a character with its own child objects.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsImpl {
    PhysicsImpl(World& world, PhysicsSystem& system);
    ~PhysicsImpl();

    World& world;
    PhysicsSystem& system;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float stepSeconds = 0.02f;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    // Proxies of disabled colliders, kept for their next enable (each collider drops its own when
    // it is destroyed).
    std::vector<std::unique_ptr<ColliderProxy>> parked;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    uint32_t nextId = 1;
    bool structureDirty = false;

    std::vector<PairState> pairs, seen, merged;
    std::vector<PendingEvent> events;
    std::vector<RayHitRecord> rayHits;
    bool dispatching = false;

    // registration (PhysicsSystem.cpp)
    // `parked`: the collider was disabled in this world, so its kept proxy is taken back.
    ColliderProxy* AddCollider(Collider& c, bool parked);
    void RemoveCollider(ColliderProxy& p, bool park);
    std::unique_ptr<ColliderProxy> TakeParked(const Collider& c);
    void DropParked(const Collider& c);
    BodyProxy* AddBody(Rigidbody& rb);
    void RemoveBody(BodyProxy& b);

    // shapes, membership and poses (PhysicsSync.cpp)
    void Flush();
    void Sync(bool forStep);
    bool CheckCollider(ColliderProxy& p, const WorldPose& pose);
    void WriteBack();
    bool RefreshShape(ColliderProxy& p, const ShapeDesc& d, const glm::vec3& scale);
    void PlaceCollider(ColliderProxy& p);
    void AddStandalone(ColliderProxy& p);
    void RemoveStandalone(ColliderProxy& p);
    void SetStandalonePose(ColliderProxy& p);
    void JoinBody(ColliderProxy& p, BodyProxy& b);
    void LeaveBody(ColliderProxy& p);
    void RebuildBody(BodyProxy& b);
    void ApplySettings(BodyProxy& b, bool force);
    void AddBodyToWorld(BodyProxy& b);
    void RemoveBodyFromWorld(BodyProxy& b);
    Rigidbody* FindAttachedBody(const Collider& c) const;
    static WorldPose ReadPose(const Transform& t);
    static btTransform ColliderTransform(const ColliderProxy& p);

    // contacts (PhysicsEvents.cpp)
    void ScanContacts();
    void EndPairsOf(ColliderProxy& p);
    void Dispatch();
    static ColliderProxy* ResolveCollider(const btCollisionObject* o, int childIndex);
    void QueueEvent(EventKind kind, const PairState& pair);

    // queries (PhysicsQueries.cpp)
    bool PassesQuery(const ColliderProxy& p, LayerMask mask, bool hitTriggers) const;
    bool UseTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers());
    }
    bool queriesHitTriggers() const;

    // The proxies and service a component is registered with, or null.
    static ColliderProxy* ProxyOf(const Collider& c) { return c.proxy_; }
    static BodyProxy* ProxyOf(const Rigidbody& rb);
    static PhysicsImpl* ImplOf(const Collider& c);
    static PhysicsImpl* ImplOf(const Rigidbody& rb);
};

}  // namespace engine::detail
