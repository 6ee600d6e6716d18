#include "game/cat/Tutorial.h"

#include "engine/core/Log.h"

namespace GrannyCat {

void Tutorial::Awake() {
    engine::ClaimNewestInstance(instance, this);
}

void Tutorial::ShowMsg(std::string msg) {
    DisableTutorial();
    if (engine::Text* text = TutorialTxt.Get())
        text->text = std::move(msg);
    else
        engine::Log::WarnOnce("Tutorial.TutorialTxt",
                              "Tutorial: TutorialTxt is not set; message text skipped");
    if (engine::GameObject* panel = TutorialPanel.Get())
        panel->SetActive(true);
    else
        engine::Log::WarnOnce("Tutorial.TutorialPanel",
                              "Tutorial: TutorialPanel is not set; message not shown");
    Invoke("DisableTutorial", kMessageSeconds);
}

void Tutorial::DisableTutorial() {
    CancelInvoke("DisableTutorial");
    if (engine::GameObject* panel = TutorialPanel.Get()) panel->SetActive(false);
}

// The guided pick and throw steps come with the full tutorial.
void Tutorial::ItemPik() {}
void Tutorial::ItemThrow() {}

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
    t.Field("TutorialPanel", &Tutorial::TutorialPanel).Field("TutorialTxt", &Tutorial::TutorialTxt);
    t.Op("ShowMsg", &Tutorial::ShowMsg)
        .Op("DisableTutorial", &Tutorial::DisableTutorial)
        .Op("ItemPik", &Tutorial::ItemPik)
        .Op("ItemThrow", &Tutorial::ItemThrow);
}

}  // namespace GrannyCat
