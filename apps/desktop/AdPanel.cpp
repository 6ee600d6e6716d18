#include "apps/desktop/AdPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/services/ads/AdServerSim.h"
#include "game/monetisation/AdServices.h"

namespace app {

namespace {

const char* NetworkTitle(engine::AdNetwork network) {
    return network == engine::AdNetwork::A ? "Network A" : "Network M";
}

const char* FormatTitle(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::Interstitial:
            return "Interstitial";
        case engine::AdFormat::Rewarded:
            return "Rewarded video";
        case engine::AdFormat::AppOpen:
            return "App-open ad";
        case engine::AdFormat::Banner:
            return "Banner";
        case engine::AdFormat::MRec:
            return "Medium rectangle";
    }
    return "Ad";
}

double LengthOf(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::Rewarded:
            return AdPanel::kRewardedSeconds;
        case engine::AdFormat::AppOpen:
            return AdPanel::kAppOpenSeconds;
        default:
            return AdPanel::kInterstitialSeconds;
    }
}

}  // namespace

engine::AdServerSim* AdPanel::ServerOf(engine::World& world) {
    game::AdServices* services = world.FindSystem<game::AdServices>();
    return services ? &services->server() : nullptr;
}

bool AdPanel::Showing(engine::World& world) {
    engine::AdServerSim* server = ServerOf(world);
    return server && server->Showing();
}

void AdPanel::Draw(engine::World& world, bool closeRequested) {
    engine::AdServerSim* server = ServerOf(world);
    const engine::ShowingAd* ad = server ? server->Showing() : nullptr;
    if (!ad) return;
    const bool rewarded = ad->format == engine::AdFormat::Rewarded;
    const double length = LengthOf(ad->format);
    const double left = std::max(0.0, length - server->ShowingElapsed());
    const bool watched = left <= 0;

    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(view->Pos);
    ImGui::SetNextWindowSize(view->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg,
                          rewarded ? IM_COL32(20, 60, 40, 250) : IM_COL32(30, 30, 60, 250));
    ImGui::Begin("##ad", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    const float scale = view->Size.y / 720.0f;
    ImGui::SetWindowFontScale(std::max(1.0f, 1.8f * scale));
    ImGui::SetCursorPos(ImVec2(view->Size.x * 0.1f, view->Size.y * 0.2f));
    ImGui::BeginGroup();
    ImGui::Text("%s  -  %s", NetworkTitle(ad->network), FormatTitle(ad->format));
    ImGui::TextDisabled("unit %s   source %s", ad->unitId.c_str(),
                        ad->sourceName.empty() ? "-" : ad->sourceName.c_str());
    ImGui::Spacing();
    ImGui::Text("A simulated ad. Nothing is bought, nothing is tracked.");
    ImGui::Spacing();
    if (watched)
        ImGui::Text(rewarded ? "Watched: your reward is ready." : "Thanks for watching.");
    else
        ImGui::Text("%s %d s", rewarded ? "Reward in" : "Close in", int(std::ceil(left)));
    ImGui::ProgressBar(float(std::clamp(1.0 - left / length, 0.0, 1.0)), ImVec2(view->Size.x * 0.6f, 0));
    ImGui::Spacing();
    bool close = false;
    if (watched || rewarded) {
        const char* label = watched ? (rewarded ? "Collect reward and close" : "Close") : "Close (no reward)";
        close = ImGui::Button(label) || closeRequested;
    }
    ImGui::EndGroup();
    ImGui::End();
    ImGui::PopStyleColor();
    if (!close) return;
    // An ad watched to the end finishes (a rewarded one pays); one left early closes without a reward.
    if (watched)
        server->FinishShowing();
    else
        server->CloseShowing();
}

}  // namespace app
