// MouseMachine and Mouse: a box with a door that, for a 45 s game, lets out mechanical mice that run
// about the walkable area and are then called back. The cat's aim shows the machine's play button
// from within 2 m; play arms the clock and shows the instructions, start opens the door and sends the
// mice out 0.2 s later; at 00:00 the mice return to their places and the door closes 0.7 s later.
//
// States: idle -> armed (instructions, clock running) -> playing (door open, mice out) -> closing
// (mice returning, door closes after 0.7 s) -> idle.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace GrannyCat {

class GameManagerCat;
class PlayerDetectionCat;

class MouseMachine : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MouseMachine";
    static void Reflect(engine::TypeBuilder<MouseMachine>& t);

    static constexpr float kGameSeconds = 45;       // [Units: s] from the play button
    static constexpr float kMouseMoveDelay = 0.2f;  // [Units: s] door open to the mice running out
    static constexpr float kDoorCloseDelay = 0.7f;  // [Units: s] mice called back to the door closing

    engine::Ref<engine::Animator> anim;  // the door; bool "isOpen"
    bool isPlaying = false;
    std::vector<engine::Ref<engine::Transform>> Mouse;  // the mice, each with a Mouse component
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> TutorialPanel;
    engine::Ref<engine::GameObject> InGame;
    engine::Ref<engine::GameObject> Particles;
    engine::Ref<engine::Text> TimerTxt;
    float Playtime = kGameSeconds;  // [Units: s] left on the clock

    // the cat's aim, every frame it rests on the machine
    void PlayBtnStatus(bool en);
    // buttons
    void PlayGame();
    void StartGame();
    void StopGame();
    // named timers
    void MouseMove();
    void DoorClose();

    void Update() override;

private:
    template <class Fn>
    void ForEachMouse(Fn fn);
    void SetDoorOpen(bool open);
};

class Mouse : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Mouse";
    static void Reflect(engine::TypeBuilder<Mouse>& t);

    static constexpr float kOutZ = 6.16f;        // [Units: m] local z just outside the box
    static constexpr float kOutSeconds = 0.5f;   // [Units: s] running out, and back
    static constexpr float kRestSeconds = 0.1f;  // [Units: s] between two wander points

    // links, found when it starts
    engine::Ref<PlayerDetectionCat> player;
    engine::Ref<GameManagerCat> gameManager;
    engine::Ref<engine::NavMeshAgent> agent;  // its own; keep it disabled in the box
    glm::vec3 startPos{0.0f};                 // its local position in the box

    glm::vec3 runawayDestination{0.0f};
    float runawayDistance = 3;  // [Units: m] [Limit: > 0] radius of the wander search
    float lookingSpeed = 5;     // [Units: fraction/s] [Limit: >= 0] turn towards a new wander point
    float time = 0;             // [Units: s] since the current wander point was chosen
    bool isMove = false;

    void MouseMoveStart();
    void MovingtheObjectRandomly();
    void ResetMouse();

    void Start() override;
    void Update() override;

private:
    void Halt();
};

}  // namespace GrannyCat
