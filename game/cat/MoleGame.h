// MoleGame and Mole: the whack-a-mole booth. The cat walking into the booth's trigger volume gets a
// play button; play arms a 45 s clock and shows the instructions, start places the cat at the booth
// and raises one mole at a time (a new one every 0.9 s) until the clock runs out; every tap on a mole
// scores. Leaving the booth resets it.
//
// States: idle (play button while the cat is inside) -> armed (instructions, clock running) ->
// playing (moles cycling) -> success (clock at 0) -> reset when the cat leaves. The clock and the
// success panel keep their state until the cat leaves.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace GrannyCat {

class MoleGame : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MoleGame";
    static void Reflect(engine::TypeBuilder<MoleGame>& t);

    static constexpr float kGameSeconds = 45;     // [Units: s] from the play button
    static constexpr float kMoleUp = 0.05f;       // [Units: m] local height of a risen mole
    static constexpr float kMoleDown = 0;         // [Units: m]
    static constexpr float kMoleSeconds = 0.3f;   // [Units: s] a mole rising or going down
    static constexpr float kMoleHold = 0.6f;      // [Units: s] a risen mole stays this long
    static constexpr float kPlaceSeconds = 0.1f;  // [Units: s] the cat moved into or out of the booth

    // state
    bool isPlaying = false;
    int curr = 0;  // the risen mole
    int next = 0;  // the mole to rise
    int Score = 0;
    float time = kGameSeconds;  // [Units: s] left on the clock

    // scene
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> TutorialPanel;
    engine::Ref<engine::GameObject> InGame;
    engine::Ref<engine::GameObject> Success;
    std::vector<engine::Ref<engine::Transform>> Moles;  // at least two
    engine::Ref<engine::GameObject> Particles;          // the booth's idle effect
    engine::Ref<engine::Text> ScoreTxt;
    engine::Ref<engine::Text> TimerTxt;
    engine::Ref<engine::Transform> Player;  // the cat; its instance when unset
    std::shared_ptr<engine::AudioClip> clipPop;
    // Where the cat stands to play and where it is put when it leaves, in its parent's space.
    glm::vec3 playPosition{3.1f, 0.246f, 5.92f};
    glm::vec3 exitPosition{3.1f, 0.246f, 5.6f};

    // buttons and events
    void PlayGame();
    void StartGame();
    void StopGame();
    void AddScore();

    // named timers
    void NextMole();
    void ShowNextMole();

    // hooks
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Transform* Mole(int index);
    engine::Transform* Cat();
    void PlaceCat(const glm::vec3& localPosition);
    void RaiseNext(int round);
    void GrabSound();

    // A new game's moles ignore the tween callbacks of an older one.
    int round_ = 0;
};

// One mole of a booth: a tap on its collider scores, raised or not.
class Mole : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Mole";
    static void Reflect(engine::TypeBuilder<Mole>& t);

    engine::Ref<MoleGame> game;

    void OnTap() override;
};

}  // namespace GrannyCat
