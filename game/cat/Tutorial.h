// Tutorial: the cat game's guide. For now it owns the transient message panel every cat component
// uses (ShowMsg) and receives the cat's first pick and throw; the guided steps build on this class.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/ui/Ui.h"

namespace GrannyCat {

class Tutorial : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Tutorial";
    static inline engine::Ref<Tutorial> instance;

    static constexpr float kMessageSeconds = 3.5f;  // [Units: s] a message stays this long

    engine::Ref<engine::GameObject> TutorialPanel;  // the message panel
    engine::Ref<engine::Text> TutorialTxt;          // its text

    void Awake() override;

    // Shows `msg` for 3.5 s; a newer message replaces the old one at once and gets the full time.
    void ShowMsg(std::string msg);
    void DisableTutorial();
    // The cat's first pick and first throw drive the guided steps.
    void ItemPik();
    void ItemThrow();

    static void Reflect(engine::TypeBuilder<Tutorial>& t);
};

}  // namespace GrannyCat
