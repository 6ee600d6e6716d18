// A headless world running the start-up scene's ad manager and configuration holder, with the
// remote configuration answered from a file the test writes, and helpers to count log lines and
// rewards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameRegistry.h"
#include "game/monetisation/AdServices.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/ConsentPrefs.h"
#include "game/monetisation/RemoteConfigurationSetting.h"

namespace game::testing {

namespace fs = std::filesystem;

// A configuration answer: every switch of the holder off, then `members` (JSON members such as
// R"("AdInter": true)") added.
inline std::string ConfigJson(const std::vector<std::string>& members = {}) {
    std::string json = "{";
    bool first = true;
    for (const RemoteConfigurationSetting::SwitchKey& s : RemoteConfigurationSetting::Switches()) {
        if (!s.fetched) continue;
        bool overridden = false;
        for (const std::string& m : members)
            if (m.rfind("\"" + std::string(s.key) + "\"", 0) == 0) overridden = true;
        if (overridden) continue;
        json += (first ? "" : ", ") + std::string("\"") + s.key + "\": false";
        first = false;
    }
    for (const std::string& m : members) json += (first ? "" : ", ") + m, first = false;
    return json + "}";
}

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    AdsFixture() {
        RegisterGameComponents();
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("prank-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        world = std::make_unique<engine::World>();
        world->clock().SetManual(engine::WallClock::TimePoint{} + std::chrono::hours(24 * 365 * 50));
        // The consent panel was accepted on an earlier start, so the networks start with the
        // configuration; the tests of the consent gate clear it.
        world->prefs().SetInt(kConsentAdPref, 1);
    }
    ~AdsFixture() override {
        world.reset();
        fs::remove_all(dir);
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path CachePath() const { return dir / "cache" / AdServices::kCacheFileName; }

    // Loads the start-up scene; its holder will fetch `configJson` once frames run.
    void Load(const std::string& configJson) {
        services().configSettings().cachePath = CachePath().string();
        const std::string file = WriteFile("remote_config.json", configJson);
        engine::LoadStatus status =
            world->LoadSceneFile(world->contentDir() / "scenes" / "Startup.json", "Startup");
        ASSERT_TRUE(status.ok) << status.message;
        holder().configAddress = "file://" + file;
    }
    // Load, then enough frames for the networks to start and ads without a delay to load.
    void Start(const std::string& configJson) {
        Load(configJson);
        Frames(6);
    }
    void Frames(int n) { world->StepFrames(n, kDt); }
    void Wait(double seconds) { world->Advance(float(seconds), kDt); }

    AdServices& services() { return world->GetSystem<AdServices>(); }
    engine::AdServerSim& server() { return services().server(); }
    Ads_Manager& ads() {
        Ads_Manager* a = Ads_Manager::instance.Get();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    RemoteConfigurationSetting& holder() {
        auto* h = world->FindObjectOfType<RemoteConfigurationSetting>(true);
        EXPECT_NE(h, nullptr);
        return *h;
    }
    engine::GameObject& notice() { return *world->FindPath("AdsManager/NoAdCanvas/NoAdLoaded"); }
    void SetOnline(bool online) {
        world->device().reachability =
            online ? engine::NetworkReachability::ViaLocalArea : engine::NetworkReachability::NotReachable;
    }
    void Behave(const std::string& line) {
        engine::CommandStatus s = server().Command(line);
        ASSERT_TRUE(s.ok) << line << ": " << s.message;
    }

    // A reward callback that counts its payments.
    RewardUserDelegate Reward(int& counter) {
        return RewardUserDelegate(nullptr, [&counter] { ++counter; });
    }
    // Lines equal to `text`.
    int Lines(const std::string& text) const {
        int n = 0;
        for (const engine::LogLine& l : engine::Log::Lines()) n += l.text == text;
        return n;
    }
    // Index of the first line equal to `text` at or after `from`; -1 when none.
    static int LineIndex(const std::string& text, int from = 0) {
        const auto& lines = engine::Log::Lines();
        for (size_t i = size_t(from); i < lines.size(); ++i)
            if (lines[i].text == text) return int(i);
        return -1;
    }
    const engine::ShowingAd* Showing() { return server().Showing(); }
    bool ShowingIs(engine::AdNetwork network, engine::AdFormat format) {
        const engine::ShowingAd* s = Showing();
        return s && s->network == network && s->format == format;
    }

    engine::LogCapture log;
    fs::path dir;
    std::unique_ptr<engine::World> world;
};

}  // namespace game::testing
