// RemoteConfigurationSetting: the keys, their defaults, the origin of the values and what a fetch
// hands to the ad manager.
#include "game/monetisation/RemoteConfigurationSetting.h"

#include "tests/game/monetisation/AdsTestWorld.h"

namespace game::testing {
namespace {

using R = RemoteConfigurationSetting;

// Every fetched switch on, the float and the strings set.
std::string AllOn() {
    std::vector<std::string> members;
    // The two switches that are not fetched are left out, so the answer holds only keys that the
    // holder reads from it.
    for (const R::SwitchKey& s : R::Switches())
        if (s.fetched) members.push_back("\"" + std::string(s.key) + "\": true");
    members.push_back(R"("InGameADTime": 45.5)");
    members.push_back(R"("PrivacyPolicy": "https://example.com/privacy")");
    members.push_back(R"("MoreApps": "https://example.com/apps")");
    members.push_back(R"("someKey": "hello")");
    // The lambda is called on the spot and joins the members, with a separator before each one but
    // the first: a and b give {a, b}, with no stray comma that would make the JSON invalid.
    return "{" + [&] {
        std::string body;
        for (size_t i = 0; i < members.size(); ++i) body += (i ? ", " : "") + members[i];
        return body;
    }() + "}";
}

TEST(RemoteConfigurationSettingKeys, FiftyFiveSwitchesInKeyOrderTwoOfThemNeverFetched) {
    const auto switches = R::Switches();
    // Fatal on a mismatch, because the checks below index up to 31 and would read past the end of
    // a shorter table.
    ASSERT_EQ(switches.size(), 55u);
    EXPECT_STREQ(switches.front().key, "AdmobBanner");
    EXPECT_STREQ(switches.back().key, "InGameAds");
    // The spelling is part of the key: a tidied name would no longer match the scene field or the
    // remote answer.
    EXPECT_STREQ(switches[28].key, "AdmobIntertitalFirstSplash");
    EXPECT_STREQ(switches[29].key, "IsShowSecSplashIntertital");
    EXPECT_STREQ(switches[30].key, "AdmobIntertitalSecSplash");
    EXPECT_STREQ(switches[31].key, "AdmobTimerInterstitial");
    int unfetched = 0;
    for (const R::SwitchKey& s : switches) unfetched += !s.fetched;
    EXPECT_EQ(unfetched, 2);

    // The scene sees every key under its own name, with the table's defaults.
    const engine::TypeInfo& type = engine::TypeOf<R>();
    // Built outside any world, so its fields show the plain defaults with no scene or fetch
    // involved.
    R fresh;
    for (const R::SwitchKey& s : switches) {
        ASSERT_NE(type.FindField(s.key), nullptr) << s.key;
        EXPECT_FALSE(fresh.*(s.field)) << s.key;
    }
    for (const char* key : {R::kInGameADTimeKey, R::kPrivacyPolicyKey, R::kMoreAppsKey, "adsManager"})
        EXPECT_NE(type.FindField(key), nullptr) << key;
    EXPECT_EQ(fresh.InGameADTime, 0.0f);
    EXPECT_TRUE(fresh.PrivacyPolicy.empty());
}

// The shipped default answer has every key the holder fetches, in the table's order, each with the
// type it is read as (a wrong type would warn).
TEST(RemoteConfigurationSettingKeys, TheShippedAnswerHasEveryFetchedKeyInOrderWithItsType) {
    // Started before the file is parsed, so that a warning from any read below reaches the
    // empty-log check at the end.
    engine::LogCapture log;
    std::ifstream in(std::filesystem::path(PRANK_CONTENT_DIR) / "config" / "remote_config.json");
    std::stringstream text;
    text << in.rdbuf();
    auto values = engine::ConfigValues::Parse(text.str());
    ASSERT_TRUE(values.ok) << values.message;
    // Where the previous key was found. Zero works as the start because the opening brace comes
    // before the first key, which puts that key at 1 or later.
    size_t at = 0;
    int fetched = 0;
    for (const R::SwitchKey& s : R::Switches()) {
        if (!s.fetched) {
            EXPECT_FALSE(values->Has(s.key)) << s.key << " is not a remote key";
            continue;
        }
        // The quotes are part of the search, so a key that is the beginning of a longer one does
        // not match inside it.
        const size_t found = text.str().find("\"" + std::string(s.key) + "\"");
        ASSERT_NE(found, std::string::npos) << s.key;
        EXPECT_GT(found, at) << s.key << " out of order";
        at = found;
        ++fetched;
        // The result is dropped on purpose: the call is made for the warning that a value of the
        // wrong type would log.
        values->GetBool(s.key, false);
    }
    // The fallbacks here, -1 and the empty strings, fail their own checks, so a missing key cannot
    // pass for a shipped value.
    EXPECT_GT(values->GetFloat(R::kInGameADTimeKey, -1, 0), 0.0f);
    EXPECT_NE(values->GetString(R::kPrivacyPolicyKey, ""), "");
    EXPECT_NE(values->GetString(R::kMoreAppsKey, ""), "");
    // 55 switches less 2 unfetched give 53, and the float and two strings make 56. An extra key in
    // the file fails here even though the loop would not notice it.
    EXPECT_EQ(values->Size(), fetched + 3);
    EXPECT_EQ(values->Size(), 56);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

using RemoteConfigurationFetch = AdsFixture;

TEST_F(RemoteConfigurationFetch, ARemoteAnswerFillsEveryFetchedFieldAndStartsTheNetworks) {
    Start(AllOn());
    const R& h = holder();
    EXPECT_EQ(RemoteConfigurationSetting::instance.Get(), &h);
    EXPECT_EQ(Lines("Services initialized successfully."), 1);
    EXPECT_EQ(Lines("Using remote configuration values."), 1);
    // Comparing with s.fetched covers both kinds at once: the 53 fetched switches must be on, and
    // the other two must still be off.
    for (const R::SwitchKey& s : R::Switches()) EXPECT_EQ(h.*(s.field), s.fetched) << s.key;
    EXPECT_FLOAT_EQ(h.InGameADTime, 45.5f);
    EXPECT_EQ(h.PrivacyPolicy, "https://example.com/privacy");
    EXPECT_EQ(h.MoreApps, "https://example.com/apps");
    EXPECT_EQ(Lines("Fetched value for 'someKey': hello"), 1);
    // Ownership flags handed over, then the networks started.
    EXPECT_TRUE(ads().isAdmobBanner);
    EXPECT_TRUE(ads().isAdmobMedium);
    EXPECT_TRUE(ads().isAdmobInter);
    EXPECT_TRUE(ads().isAdmobRewarded);
    EXPECT_TRUE(ads().isAdmobAppOpen);
    // The order matters because the ad manager needs the ownership flags from the configuration
    // before its networks start.
    EXPECT_LT(LineIndex("Using remote configuration values."), LineIndex("Initial Max AppLovin"));
    EXPECT_EQ(ReadFile(CachePath()), AllOn()) << "a good answer is cached";
}

TEST_F(RemoteConfigurationFetch, DefaultOriginTurnsEverySwitchOffEvenWhereTheSceneHadItOn) {
    // Load stops before the fetch, which leaves room to change the address and the fields; the
    // frames further down then run it.
    Load(ConfigJson());
    holder().configAddress = "file://" + (dir / "missing.json").string();  // no answer and no cache
    R& h = holder();
    for (const R::SwitchKey& s : R::Switches()) h.*(s.field) = true;
    h.InGameADTime = 80;
    h.MoreApps = "scene";
    ads().isAdmobInter = true;
    Frames(8);
    EXPECT_EQ(Lines("Using default configuration values."), 1);
    // The reverse of the remote case: fetched switches fall to false, while the two unfetched ones
    // keep the true set above because the fetch does not write them.
    for (const R::SwitchKey& s : R::Switches()) EXPECT_EQ(h.*(s.field), !s.fetched) << s.key;
    EXPECT_EQ(h.InGameADTime, 0.0f);
    EXPECT_EQ(h.MoreApps, "");
    EXPECT_FALSE(ads().isAdmobInter);
    EXPECT_EQ(Lines("Fetched value for 'someKey': defaultValue"), 1);
    // Of all formats only network M rewarded videos, which have no switch, load.
    EXPECT_EQ(Lines("Load Reward AppLovin"), 1);
    EXPECT_EQ(Lines("Rewarded ad loaded"), 1);
    EXPECT_EQ(Lines("Load Inters AppLovin"), 0);
    EXPECT_EQ(log.Count("LoadRequest"), 0);
    // These three are off, so they are fetched switches; an unfetched one would still be on here.
    EXPECT_FALSE(h.MouseMode || h.CatMouseMode || h.MouseCatMode);
}

TEST_F(RemoteConfigurationFetch, AnAbsentInGameADTimeGivesZero) {
    Load(ConfigJson({R"("InGameAds": true)"}));
    // A value other than zero, so that the zero below can only come from the fetch and not from an
    // untouched field.
    holder().InGameADTime = 80;
    Frames(6);
    EXPECT_TRUE(holder().InGameAds);
    EXPECT_EQ(holder().InGameADTime, 0.0f);
}

// A value the key cannot use takes the key's default and is reported once.
struct BadValueCase {
    // The member is pasted into the answer as raw JSON; the key is the text to look for in the
    // warnings.
    const char* member;
    const char* key;
};
class RemoteConfigurationBadValue : public AdsFixture, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(RemoteConfigurationBadValue, TakesTheDefaultAndWarnsOnce) {
    Load(ConfigJson({R"("InGameAds": true)", GetParam().member}));
    holder().InGameADTime = 80;
    // All three fields start away from their defaults. Each case breaks one of them and leaves the
    // other two out of the answer, and both routes must end at the default.
    holder().AdInter = true;
    holder().MoreApps = "scene";
    Frames(6);
    EXPECT_TRUE(holder().InGameAds) << "the rest of the answer is used";
    EXPECT_EQ(holder().InGameADTime, 0.0f);
    EXPECT_FALSE(holder().AdInter);
    EXPECT_EQ(holder().MoreApps, "");
    // Fetches the same bad answer again, which must not repeat the warning.
    services().remoteConfig().FetchConfigs({}, {});
    Frames(4);
    // Shows that the second fetch really was applied; without it, the single warning below would
    // prove nothing about repeats.
    ASSERT_EQ(Lines("Using remote configuration values."), 2);
    int warnings = 0;
    for (const engine::LogLine& l : log.Lines())
        warnings += l.level == engine::LogLevel::Warning && l.text.find(GetParam().key) != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// -5 has the right type but is out of range, while the others have the wrong type. Nothing is
// converted: 1 does not count as true, nor 42 as text.
INSTANTIATE_TEST_SUITE_P(Values, RemoteConfigurationBadValue,
                         ::testing::Values(BadValueCase{R"("InGameADTime": -5)", "InGameADTime"},
                                           BadValueCase{R"("InGameADTime": "soon")", "InGameADTime"},
                                           BadValueCase{R"("InGameADTime": true)", "InGameADTime"},
                                           BadValueCase{R"("AdInter": "yes")", "AdInter"},
                                           BadValueCase{R"("AdInter": 1)", "AdInter"},
                                           BadValueCase{R"("MoreApps": 42)", "MoreApps"}));

TEST_F(RemoteConfigurationFetch, OfflineWithoutACacheUsesDefaults) {
    SetOnline(false);
    // The answer at the address would turn InGameAds on, so finding it off shows that the file was
    // not used while offline.
    Start(ConfigJson({R"("InGameAds": true)"}));
    EXPECT_EQ(Lines("Using default configuration values."), 1);
    EXPECT_FALSE(holder().InGameAds);
    EXPECT_EQ(Lines("Initial Max AppLovin"), 1) << "defaults start the networks too";
}

TEST_F(RemoteConfigurationFetch, OfflineWithACacheUsesTheCachedValues) {
    // The folder has to exist first, because an output stream creates the file but not its
    // directories.
    fs::create_directories(CachePath().parent_path());
    // The stream is a temporary that closes at the end of this statement, so the cache is fully
    // written before start-up reads it.
    std::ofstream(CachePath()) << ConfigJson({R"("InGameAds": true)", R"("InGameADTime": 30)"});
    SetOnline(false);
    Start(ConfigJson({R"("InGameAds": false)"}));
    EXPECT_EQ(Lines("Using cached configuration values."), 1);
    EXPECT_TRUE(holder().InGameAds);
    EXPECT_EQ(holder().InGameADTime, 30.0f);
}

TEST_F(RemoteConfigurationFetch, AMalformedAnswerIsRejectedWholeAndTheCacheKept) {
    const std::string cached = ConfigJson({R"("InGameAds": true)"});
    fs::create_directories(CachePath().parent_path());
    std::ofstream(CachePath()) << cached;
    // InGameAds is valid and comes before the broken literal, so a reader that applied values as
    // it went would turn it off. The cached true below shows that parsing finishes before anything
    // is used.
    Load(R"({"InGameAds": false, "AdInter": tru)");
    Frames(6);
    EXPECT_EQ(Lines("Using cached configuration values."), 1);
    EXPECT_TRUE(holder().InGameAds) << "nothing of the broken answer is used";
    EXPECT_EQ(ReadFile(CachePath()), cached);
    bool reported = false;
    for (const engine::LogLine& l : log.Lines())
        reported |=
            l.level != engine::LogLevel::Info && l.text.find("remote_config.json") != std::string::npos;
    EXPECT_TRUE(reported) << "the rejected answer is logged, naming the file";
}

TEST_F(RemoteConfigurationFetch, AFailedServicesLayerIsLoggedAndTheFetchStillRuns) {
    Load(ConfigJson({R"("InGameAds": true)"}));
    // Set after Load and before the first frames, since the services layer is initialized in those
    // frames.
    services().remoteConfig().SetNextInitFailure("no project id");
    Frames(6);
    bool logged = false;
    for (const engine::LogLine& l : log.Lines())
        logged |=
            l.level == engine::LogLevel::Error && l.text == "Services failed to initialize: no project id";
    EXPECT_TRUE(logged);
    EXPECT_EQ(Lines("Using remote configuration values."), 1);
    EXPECT_TRUE(holder().InGameAds);
}

TEST_F(RemoteConfigurationFetch, TheShippedAnswerIsTheDefaultAddress) {
    ASSERT_TRUE(world->LoadSceneFile(world->contentDir() / "scenes" / "Startup.json", "Startup").ok);
    // This test loads the shipped scene itself, so it has to point the cache at the test's own
    // folder before any frame runs; otherwise the fetch would use the default path in the user's
    // data folder.
    services().configSettings().cachePath = CachePath().string();
    Frames(6);
    EXPECT_EQ(services().configSettings().address,
              "file://" + (world->contentDir() / "config" / "remote_config.json").string());
    EXPECT_EQ(Lines("Using remote configuration values."), 1);
    EXPECT_TRUE(holder().InGameAds);
    EXPECT_EQ(holder().InGameADTime, 60.0f);
}

TEST(AdServicesCache, LivesInTheUsersDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. After that, old serves
    // only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/prank-xdg", 1);
    EXPECT_EQ(AdServices::DefaultCachePath(), fs::path("/tmp/prank-xdg/prank-game/remote_config_cache.json"));
    // A relative path does not count, so the result falls back to .local/share.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(AdServices::DefaultCachePath().string().find(".local/share/prank-game"), std::string::npos);
    // A variable that was unset is removed again rather than set to empty, so later tests see the
    // environment as it was.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Worlds built in code (other components' tests) can hold switches by hand: a holder that never
// starts is the instance from its creation on and never fetches.
TEST_F(RemoteConfigurationFetch, AHolderThatNeverStartsKeepsItsValues) {
    auto* holder = world->CreateObject("RemoteConfig")->AddComponent<RemoteConfigurationSetting>();
    EXPECT_EQ(RemoteConfigurationSetting::instance.Get(), holder) << "claimed when it wakes";
    // Disabled before the first frame, so it has woken and claimed the instance but does not
    // start, and starting is what begins the fetch.
    holder->SetEnabled(false);
    holder->InGameAds = true;
    holder->InGameADTime = 30;
    // More frames than the other tests give a fetch to finish, so values that are still unchanged
    // mean that none ran.
    Frames(10);
    EXPECT_TRUE(holder->InGameAds);
    EXPECT_EQ(holder->InGameADTime, 30.0f);
    EXPECT_FALSE(services().HasRemoteConfig());

    // A second holder that wakes later does not take the first one's place until it starts.
    auto* later = world->CreateObject("Later")->AddComponent<RemoteConfigurationSetting>();
    EXPECT_EQ(RemoteConfigurationSetting::instance.Get(), holder);
    // The address must be set before the next frames, in which this holder starts, takes over the
    // instance and begins its fetch.
    later->configAddress = "file://" + WriteFile("later.json", ConfigJson());
    Frames(2);
    EXPECT_EQ(RemoteConfigurationSetting::instance.Get(), later);
}

}  // namespace
}  // namespace game::testing
