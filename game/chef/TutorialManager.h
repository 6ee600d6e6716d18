// TutorialManager: the chef scenes' five-step first-run tutorial. Step ends come from game events (a
// prank item used: ItemBtn calls secondtutorialend; a furniture buy button pressed: the home
// decoration calls fifthtutorialend) and from the scene's panels. Each step end hides its panel, shows
// the next one with a coin burst and pays 50 coins. The decoration button is hidden while the
// tutorial runs and revealed after step three; `finall` finishes the tutorial for every chef scene
// ("newtutorial" = 1) and puts the player at `playerpos`.
//
// Step ends do not check which step is current: while "newtutorial" is 0 every call pays again (a
// second prank item use pays step two once more). Once it is 1 they do nothing.
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"

namespace ChefMouse {

// What both chef tutorials do at a step's end: the coin burst (shown and played) and 50 coins stored
// and shown on the manager's counter.
inline constexpr int kTutorialStepCoins = 50;
void PayTutorialStep(engine::Component& owner, const engine::Ref<engine::GameObject>& coinsparticles);

// The step panels, coin burst and player references both chef tutorials are set up with.
struct TutorialPanels {
    engine::Ref<engine::GameObject> coinsparticles;  // coin burst at each step's end
    engine::Ref<engine::GameObject> firsttutorial;
    engine::Ref<engine::GameObject> secondtutorial;
    engine::Ref<engine::GameObject> thirdtutorial;
    engine::Ref<engine::GameObject> fourthtutorial;
    engine::Ref<engine::GameObject> fifthtutorial;
    engine::Ref<engine::GameObject> finaltutorial;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::Transform> playerpos;  // where `finall` puts the player, facing its way

    template <class T>
    static void ReflectPanels(engine::TypeBuilder<T>& t) {
        using P = TutorialPanels;
        t.Field("coinsparticles", &P::coinsparticles)
            .Field("firsttutorial", &P::firsttutorial)
            .Field("secondtutorial", &P::secondtutorial)
            .Field("thirdtutorial", &P::thirdtutorial)
            .Field("fourthtutorial", &P::fourthtutorial)
            .Field("fifthtutorial", &P::fifthtutorial)
            .Field("finaltutorial", &P::finaltutorial)
            .Field("player", &P::player)
            .Field("playerpos", &P::playerpos);
    }
};

class TutorialManager : public engine::Component, public TutorialPanels {
public:
    static constexpr std::string_view kTypeName = "TutorialManager";
    static void Reflect(engine::TypeBuilder<TutorialManager>& t);

    // The first tutorial manager of the scene (first wins).
    static inline engine::Ref<TutorialManager> instance;

    // scene, besides the panels
    engine::Ref<engine::GameObject> decorbtn;  // the home decoration button

    void Awake() override;
    void OnEnable() override;

    void showtutorial();
    void firsttutorialend();
    void secondtutorialend();
    void thirdtutorialend();
    void fourthtutorialend();
    void fifthtutorialend();
    void finall();

private:
    bool Finished() const;
    void EndStep(const engine::Ref<engine::GameObject>& done, std::string_view doneField,
                 const engine::Ref<engine::GameObject>* next, std::string_view nextField);
};

// Puts `player` at `playerpos` (orientation first, then position); unset references are skipped with
// their warning.
void MovePlayerTo(const engine::Component& owner, const engine::Ref<engine::GameObject>& player,
                  const engine::Ref<engine::Transform>& playerpos);

}  // namespace ChefMouse
