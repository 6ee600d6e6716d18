/*
 * Draws simulated ads with ImGui and turns the player's clicks into calls on the world's
 * AdServerSim, which holds the ad state; the panel itself keeps only the screen rectangle.
 * DrawBanners and ClickBanner both place views through ViewRect, so a strip is clickable where it
 * is drawn as long as the screen does not change in between. Draw works out the full-screen ad's
 * countdown from the server's elapsed time on each call and ends the ad through the server. In a
 * world without ad services these calls do nothing.
 */
#include "apps/desktop/AdPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/ads/AdServerSim.h"
#include "engine/services/ads/NetworkA.h"
#include "engine/services/ads/NetworkM.h"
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

// The default covers interstitials and any format without a length of its own. Each result is
// above zero, which Draw relies on when it divides by the length.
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

// Where a view sits, as fractions of the screen (0,0 top-left) of its anchor and of itself.
ImVec2 Anchor(const engine::AdViewRecord& v) {
    // Each network's code is read with its own table. A code outside network A's enumerators drops
    // out of the switch to bottom centre, while network M's is clamped to the ends of its table.
    if (v.network == engine::AdNetwork::A) {
        using P = engine::NetworkA::AdPosition;
        switch (P(v.positionCode)) {
            case P::Top:
                return {0.5f, 0.0f};
            case P::Bottom:
                return {0.5f, 1.0f};
            case P::TopLeft:
                return {0.0f, 0.0f};
            case P::TopRight:
                return {1.0f, 0.0f};
            case P::BottomLeft:
                return {0.0f, 1.0f};
            case P::BottomRight:
                return {1.0f, 1.0f};
            case P::Center:
                return {0.5f, 0.5f};
        }
        return {0.5f, 1.0f};
    }
    // The clamped code indexes kM directly, so the nine entries must keep the order of network M's
    // codes and match kAdViewPositionCount. A negative code becomes top left, one past the end the
    // last position.
    const int code = std::clamp(v.positionCode, 0, engine::NetworkM::kAdViewPositionCount - 1);
    // TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
    static const ImVec2 kM[] = {{0, 0},    {0.5f, 0}, {1, 0},    {0.5f, 0.5f}, {0, 0.5f},
                                {1, 0.5f}, {0, 1},    {0.5f, 1}, {1, 1}};
    return kM[code];
}

}  // namespace

void AdPanel::SetScreen(float left, float top, float right, float bottom) {
    // At least one pixel each way, so an empty or inverted screen still gives ViewRect positive
    // spans to scale by.
    screen_ = {left, top, std::max(right, left + 1), std::max(bottom, top + 1)};
    screenSet_ = true;
}

// Full-width banners (a negative width) span the screen.
AdPanel::Rect AdPanel::ViewRect(const engine::AdViewRecord& v) const {
    Rect screen = screen_;
    if (!screenSet_) {
        const ImGuiViewport* view = ImGui::GetMainViewport();
        screen = {view->Pos.x, view->Pos.y, view->Pos.x + view->Size.x, view->Pos.y + view->Size.y};
    }
    const float sw = screen.right - screen.left;
    const float sh = screen.bottom - screen.top;
    // The smaller ratio keeps a view's proportions on any screen shape. A 320 x 50 view at the
    // bottom centre of a 1920 x 1080 screen at the origin: dp is 1.5, the strip 480 x 75, left 0.5
    // * (1920 - 480) = 720 and top 1080 - 75 = 1005.
    const float dp = std::min(sw / 1280.0f, sh / 720.0f);
    const float w = v.width < 0 ? sw : std::min(float(v.width) * dp, sw);
    const float h = float(v.height) * dp;
    const ImVec2 a = Anchor(v);
    const float left = screen.left + a.x * (sw - w);
    const float top = screen.top + a.y * (sh - h);
    return {left, top, left + w, top + h};
}

bool AdPanel::ClickBanner(engine::World& world, float x, float y, std::string* command) {
    engine::AdServerSim* server = ServerOf(world);
    if (!server) return false;
    // The last drawn is on top.
    for (int i = server->ViewCount() - 1; i >= 0; --i) {
        const engine::AdViewRecord& v = server->ViewAt(i);
        // The same test as in DrawBanners, so a view that is not drawn cannot take the click.
        if (!v.visible || !v.loaded) continue;
        const Rect r = ViewRect(v);
        if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
        engine::Log::Info(std::string("Desktop: clicked the ") + NetworkTitle(v.network) + " " +
                          FormatTitle(v.format) + " of unit " + v.unitId);
        // Copied before the click because v is a reference; the unit passed to ClickView then
        // stays valid whatever the call does to the views.
        const engine::AdNetwork network = v.network;
        const std::string unit = v.unitId;
        if (command)
            *command = std::string("ads click-view ") + (network == engine::AdNetwork::A ? "A" : "M") +
                       " \"" + unit + "\"";
        server->ClickView(network, unit);
        return true;
    }
    return false;
}

void AdPanel::DrawBanners(engine::World& world) {
    engine::AdServerSim* server = ServerOf(world);
    if (!server) return;
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    for (int i = 0; i < server->ViewCount(); ++i) {
        const engine::AdViewRecord& v = server->ViewAt(i);
        if (!v.visible || !v.loaded) continue;
        const Rect r = ViewRect(v);
        const ImVec2 min(r.left, r.top), max(r.right, r.bottom);
        // The colour is packed red first: 0x336699FF gives 51, 102, 153. The lowest byte is
        // ignored in favour of a fixed opacity of 230, and 0 counts as no colour, drawn near-white
        // with dark ink.
        const ImU32 back = v.backgroundRgba ? IM_COL32(v.backgroundRgba >> 24, (v.backgroundRgba >> 16) & 255,
                                                       (v.backgroundRgba >> 8) & 255, 230)
                                            : IM_COL32(250, 250, 250, 230);
        dl->AddRectFilled(min, max, back);
        dl->AddRect(min, max, IM_COL32(120, 120, 120, 255));
        const ImU32 ink = v.backgroundRgba ? IM_COL32(255, 255, 255, 255) : IM_COL32(40, 40, 40, 255);
        const std::string network = NetworkTitle(v.network);
        const std::string format = std::string(FormatTitle(v.format)) + " (simulated)";
        std::string label = network + " " + format;
        // A strip narrower than its label (a medium rectangle on a small window) says it in two lines.
        if (ImGui::CalcTextSize(label.c_str()).x > max.x - min.x - 8) label = network + "\n" + format;
        const ImVec2 size = ImGui::CalcTextSize(label.c_str());
        dl->AddText(ImVec2((min.x + max.x - size.x) * 0.5f, (min.y + max.y - size.y) * 0.5f), ink,
                    label.c_str());
    }
}

engine::AdServerSim* AdPanel::ServerOf(engine::World& world) {
    game::AdServices* services = world.FindSystem<game::AdServices>();
    return services ? &services->server() : nullptr;
}

bool AdPanel::Showing(engine::World& world) {
    engine::AdServerSim* server = ServerOf(world);
    return server && server->Showing();
}

const char* AdPanel::Draw(engine::World& world, bool closeRequested) {
    engine::AdServerSim* server = ServerOf(world);
    const engine::ShowingAd* ad = server ? server->Showing() : nullptr;
    if (!ad) return nullptr;
    const bool rewarded = ad->format == engine::AdFormat::Rewarded;
    const double length = LengthOf(ad->format);
    // Stops at zero, which is what marks the ad as watched. A rewarded ad 7.2 s in has 2.8 s left:
    // the text rounds up to 3 s and the bar stands at 0.72.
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
    // Gives 1.8 at a height of 720 and 2.7 at 1080; below 400 pixels the floor of 1 holds the text
    // at normal size.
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
    // Until the countdown ends, an ad without a reward has no button, and a closeRequested is
    // dropped, not remembered for later.
    if (watched || rewarded) {
        const char* label = watched ? (rewarded ? "Collect reward and close" : "Close") : "Close (no reward)";
        close = ImGui::Button(label) || closeRequested;
    }
    ImGui::EndGroup();
    ImGui::End();
    ImGui::PopStyleColor();
    // The server is told only after End and PopStyleColor, so ImGui's stacks are balanced on each
    // return and ad is no longer read once the server has been called.
    if (!close) return nullptr;
    // An ad watched to the end finishes (a rewarded one pays); one left early closes without a reward.
    if (watched) {
        server->FinishShowing();
        return "ads finish";
    }
    server->CloseShowing();
    return "ads close";
}

}  // namespace app
