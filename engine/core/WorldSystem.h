// WorldSystem: an engine service that lives in a world and runs at fixed points of its frame
// (physics, navigation, animation, tweens, audio, input). Systems are made on first use with
// World::GetSystem<T>() and run in ascending `order`, then creation order.
#pragma once

namespace engine {

class World;
class GameObject;

class WorldSystem {
public:
    explicit WorldSystem(World& world) : world_(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    virtual int Order() const { return 0; }
    virtual void OnFrameBegin() {}              // before Start: deliver queued service events and input
    virtual void OnFixedStep(float /*dt*/) {}   // after the components' FixedUpdate, each step
    virtual void OnUpdate(float /*dt*/) {}      // after Update, timers and sequences
    virtual void OnLateUpdate(float /*dt*/) {}  // after LateUpdate
    virtual void OnFrameEnd() {}                // after deferred destruction and scene loads
    virtual void OnSceneLoaded() {}             // a scene's objects have woken and enabled
    virtual void OnSceneUnloading() {}          // before a scene's objects are destroyed

    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace engine
