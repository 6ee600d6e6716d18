// The chef scenes' activity spots. Walking in opens the spot's offer panel (leaving closes it); the
// accept button asks for a rewarded video, and the reward runs the activity for a fixed time, after
// which the spot rests before it can be used again. While running or resting the spot's own box
// volume is off, so it cannot be entered.
//
//   spot              runs   rests   activity
//   DrumTrigger       20 s   6 s     drum sound and the dancer's animation
//   StageTrigger      60 s   6 s     the stage swaps its two children
//   TreadmilTrigger   15 s   6 s     the treadmill cat and its camera take the player's place
//   GiftBoxTrigger    20 s   -       the box opens and leaves a random food
//
// The drum, stage and treadmill panels close when their accept button is pressed, video or not;
// the gift box's stays open.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace ChefMouse {

class DrumTrigger : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DrumTrigger";
    static void Reflect(engine::TypeBuilder<DrumTrigger>& t);
    static constexpr float kConcertTime = 20.0f;  // [Units: s]
    static constexpr float kRestTime = 6.0f;      // [Units: s]

    engine::Ref<engine::AudioSource> drumsound;
    engine::Ref<engine::Animator> prettylady;  // enabled only during the concert
    engine::Ref<engine::GameObject> panel, arrow;

    void yes();
    void rewardconcert();
    void endconcert();
    void activeagain();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class StageTrigger : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StageTrigger";
    static void Reflect(engine::TypeBuilder<StageTrigger>& t);
    static constexpr float kConcertTime = 60.0f;  // [Units: s]
    static constexpr float kRestTime = 6.0f;      // [Units: s]

    engine::Ref<engine::GameObject> ConcertPanel;

    void yes();
    void rewardconcert();
    void endconcert();
    void activeagain();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class TreadmilTrigger : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TreadmilTrigger";
    static void Reflect(engine::TypeBuilder<TreadmilTrigger>& t);
    static constexpr float kCardioTime = 15.0f;  // [Units: s]
    static constexpr float kRestTime = 6.0f;     // [Units: s]

    engine::Ref<engine::GameObject> cardiocat, cardiocatcam, arrow, cardiopanel, canvas;
    std::vector<engine::Ref<engine::GameObject>> playerobjects;  // the walking player

    void yes();
    void rewardcardio();
    void endcardio();
    void activeagain();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

class GiftBoxTrigger : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GiftBoxTrigger";
    static void Reflect(engine::TypeBuilder<GiftBoxTrigger>& t);
    static constexpr float kClosedTime = 20.0f;  // [Units: s] the box is gone this long

    engine::Ref<engine::GameObject> giftpanel;
    std::vector<engine::Ref<engine::GameObject>> Food;  // what the box may give

    void showrewardedgift();
    void getgift();
    void backagain();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace ChefMouse
