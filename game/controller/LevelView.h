// What completes a level built for the controller:
//   TopDownCamera     a rig that follows its target from the offset it starts at, aims SeeForward
//                     ahead of it, and turns about "up" while Q / E (or its on-screen buttons) are held;
//                     once an on-screen button is used the keys are no longer read
//   HelpUI            the jetpack fuel, truncated to a whole number; Escape leaves the level
//   LevelSceneLoader  the level UI's scene loader: "MainScene" is the level set's entry (MainScene)
//   PlatformMover     level furniture: moves a platform back and forth and turns it, per physics step
//   TimedDestroy      level furniture: an effect that removes itself after its time
#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Text;
}

namespace controller {

class MovementCharacterController;

class TopDownCamera : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TopDownCamera";
    static void Reflect(engine::TypeBuilder<TopDownCamera>& t);

    engine::Ref<engine::Transform> Target;
    float SeeForward = 0;     // [Units: m] along the target's forward
    float RotationSpeed = 3;  // [Units: degrees per physics step]
    float Smoothing = 5;      // [Units: 1/s] fraction of the way per step = Smoothing x step, 0..1
    glm::vec3 _offset{0.0f};
    bool _rotateToLeft = false, _rotateToRight = false;
    bool _mobile = false;

    void MobileToLeft(bool active);
    void MobileToRight(bool active);
    void TurnCameraToLeft();
    void TurnCameraToRight();
    float yaw() const;  // [Units: degrees]
    void SetYaw(float degrees);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

class LevelSceneLoader : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelSceneLoader";
    static void Reflect(engine::TypeBuilder<LevelSceneLoader>& t) {
        t.Field("MainScene", &LevelSceneLoader::MainScene);
        t.Op("LoadScene", &LevelSceneLoader::LoadScene);
    }

    std::string MainScene = "MainMenu";  // the scene "MainScene" stands for in this level set

    // Loads `sceneName` from the build list; "MainScene" loads the level set's entry.
    void LoadScene(std::string sceneName);
};

class HelpUI : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HelpUI";
    static void Reflect(engine::TypeBuilder<HelpUI>& t);

    engine::Ref<MovementCharacterController> Player;
    engine::Ref<engine::Text> JetPackFuel;
    engine::Ref<LevelSceneLoader> LoadSceneScript;

    void Update() override;
    void FixedUpdate() override;

private:
    int _shownFuel = -1;
    bool _shown = false;
};

class PlatformMover : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PlatformMover";
    static void Reflect(engine::TypeBuilder<PlatformMover>& t) {
        t.Field("travel", &PlatformMover::travel);
        t.Field("period", &PlatformMover::period);
        t.Field("turnSpeed", &PlatformMover::turnSpeed);
    }

    glm::vec3 travel{0.0f};  // [Units: m] from the start to the far end
    float period = 4;        // [Units: s] [Limit: > 0] there and back
    float turnSpeed = 0;     // [Units: degrees/s] about "up"

    void Start() override;
    void FixedUpdate() override;

private:
    glm::vec3 _start{0.0f};
    float _time = 0;
};

class TimedDestroy : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TimedDestroy";
    static void Reflect(engine::TypeBuilder<TimedDestroy>& t) { t.Field("seconds", &TimedDestroy::seconds); }

    float seconds = 1;  // [Units: s] [Limit: >= 0] after it starts

    void Start() override;
};

}  // namespace controller
