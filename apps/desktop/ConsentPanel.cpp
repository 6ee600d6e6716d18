/*
 * Shows the consent form as an ImGui modal for as long as the world's consent service says one is
 * up, and passes the player's choice to that service. The panel keeps no state of its own, so Draw
 * has to run every frame while Showing is true. A world without consent services shows nothing.
 */
#include "apps/desktop/ConsentPanel.h"

#include <imgui.h>

#include "engine/core/World.h"
#include "game/monetisation/ConsentServices.h"

namespace app {

namespace {
engine::ConsentService* ServiceOf(engine::World& world) {
    game::ConsentServices* services = world.FindSystem<game::ConsentServices>();
    return services ? &services->service() : nullptr;
}
}  // namespace

bool ConsentPanel::Showing(engine::World& world) {
    engine::ConsentService* service = ServiceOf(world);
    return service && service->IsFormShowing();
}

const char* ConsentPanel::Draw(engine::World& world) {
    engine::ConsentService* service = ServiceOf(world);
    if (!service || !service->IsFormShowing()) return nullptr;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A modal popup dims everything behind it and keeps the clicks to itself.
    if (!ImGui::IsPopupOpen("Privacy choices")) ImGui::OpenPopup("Privacy choices");
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(560, 0));
    // When this returns false no popup was begun, so EndPopup must not be called.
    if (!ImGui::BeginPopupModal(
            "Privacy choices", nullptr,
            ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings))
        return nullptr;
    ImGui::TextWrapped(
        "This app and its ad partners would like to use data from this device (such as an advertising "
        "identifier) to show you personalised ads and to measure them.");
    ImGui::Spacing();
    const char* answered = nullptr;
    // Answer runs only on a press, and the popup closes only if it returns true; otherwise the
    // form stays up and no command is reported.
    if (ImGui::Button("Consent", ImVec2(260, 40)) && service->Answer(engine::ConsentAnswer::Accepted))
        answered = "consent answer accept";
    ImGui::SameLine();
    if (ImGui::Button("Do not consent", ImVec2(260, 40)) && service->Answer(engine::ConsentAnswer::Declined))
        answered = "consent answer decline";
    if (answered) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return answered;
}

}  // namespace app
