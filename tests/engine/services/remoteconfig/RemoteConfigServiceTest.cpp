/*
 * Runs the service against files in a temporary folder and against a local HTTP server, and checks
 * what its subscribers are told and what ends up in the cache file. A test builds settings,
 * creates a service, subscribes, asks for a fetch and then pumps frames, because answers are
 * handed over only inside Pump. The fixture copies each answer into a list that the test inspects
 * afterwards. Tests that need an earlier good answer seed the cache first with a separate,
 * short-lived service that shares the cache path.
 */
#include "engine/services/remoteconfig/RemoteConfigService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/engine/services/remoteconfig/LoopbackHttpServer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testutil::LoopbackHttpServer;

// This text and the next one disagree on both AdInter and InGameADTime, so the values in an answer
// show which text it came from.
constexpr const char* kGood =
    R"({"AdInter": true, "InGameADTime": 45, "MoreApps": "https://example.com/more"})";
constexpr const char* kOther = R"({"AdInter": false, "InGameADTime": 10})";

// Gives each test its own folder, named from the process id and the test name, so parallel runs do
// not share a cache. It is emptied before use, in case an ended process with the same id left
// files there, and removed afterwards.
struct RemoteConfigFixture : ::testing::Test {
    RemoteConfigFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("remoteconfig-" + std::to_string(::getpid()) + "-" +
                                           info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The "cache" subfolder is not created here, so a test that finds a cache file also shows
        // that the service made the folder.
        cachePath = (dir / "cache" / "remote_config.json").string();
    }
    ~RemoteConfigFixture() override { fs::remove_all(dir); }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // A missing file reads as an empty string, so comparing with kGood fails cleanly when no cache
    // was written.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    RemoteConfigSettings Settings(std::string address, double timeout = 5.0) {
        RemoteConfigSettings s;
        s.address = std::move(address);
        s.cachePath = cachePath;
        s.baseDir = dir.string();
        s.timeoutSeconds = timeout;
        return s;
    }
    // The handler copies the values out while the response is at hand. Its read defaults are false
    // and 0, so an answer without any configuration shows up as adInter false. It captures the
    // fixture, which outlives the services declared inside a test body.
    void Subscribe(RemoteConfigService& service) {
        service.onFetchCompleted.Subscribe([this](const ConfigFetchResponse& r) {
            responses.push_back({r.origin, r.error, r.config.GetBool("AdInter", false),
                                 r.config.GetFloat("InGameADTime", 0)});
        });
    }
    // Pumps frames, as the engine would, until `count` answers have arrived (or 10 s of real time).
    void PumpUntil(RemoteConfigService& service, size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (responses.size() < count && std::chrono::steady_clock::now() < giveUp) {
            service.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The size must match exactly: too many answers fail here just as too few do.
        ASSERT_EQ(responses.size(), count) << "no fetch answer arrived";
    }
    // A first good fetch from a file leaves a cache behind.
    void SeedCache() {
        // The seeder lives only in this function, so its subscription is gone before the test
        // creates its own service. The list is cleared before the fetch so that one answer means
        // the seeder's, and again after it so that the test starts from none.
        RemoteConfigService seeder(Settings("file://" + WriteFile("seed.json", kGood)));
        responses.clear();
        Subscribe(seeder);
        seeder.FetchConfigs({}, {});
        PumpUntil(seeder, 1);
        responses.clear();
        ASSERT_EQ(ReadFile(cachePath), kGood);
    }

    // A plain copy of one answer, kept so that tests can check it after the callback has returned.
    struct Seen {
        ConfigOrigin origin;
        std::string error;
        bool adInter;
        float inGameAdTime;
    };
    // Captures from the fixture's construction on, so log counts in a test include anything logged
    // while seeding the cache.
    LogCapture log;
    fs::path dir;
    std::string cachePath;
    std::vector<Seen> responses;
};

TEST_F(RemoteConfigFixture, AFileAnswerIsRemoteIsCachedAndArrivesOnlyAtAPump) {
    // The file does not exist yet when the service is created, so the address has to be resolved
    // and read for the fetch, not at construction.
    RemoteConfigService service(Settings("file://config.json"));  // relative to the base folder
    WriteFile("config.json", kGood);
    Subscribe(service);
    service.FetchConfigs({}, {});
    // Leaves ample time for the small file to be read in the background. The list must still be
    // empty, because no Pump has run to deliver the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(responses.empty()) << "answers wait for the frame pump";
    EXPECT_TRUE(service.IsFetching());
    PumpUntil(service, 1);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Remote);
    EXPECT_TRUE(responses[0].error.empty());
    EXPECT_TRUE(responses[0].adInter);
    EXPECT_FLOAT_EQ(responses[0].inGameAdTime, 45.0f);
    EXPECT_EQ(service.Origin(), ConfigOrigin::Remote);
    EXPECT_EQ(service.GetString("MoreApps", ""), "https://example.com/more");
    EXPECT_EQ(ReadFile(cachePath), kGood);
    EXPECT_FALSE(service.IsFetching());
}

TEST_F(RemoteConfigFixture, AnHttpAnswerIsRemoteAndCarriesTheAttributes) {
    LoopbackHttpServer server(200, kGood);
    RemoteConfigService service(Settings(server.Address("/config.json")));
    Subscribe(service);
    ConfigAttributes user{{{"level", "3"}}};
    ConfigAttributes app{{{"build", "1.0 beta"}}};
    service.FetchConfigs(user, app);
    PumpUntil(service, 1);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Remote);
    EXPECT_TRUE(responses[0].adInter);
    // User attributes come first with the prefix "user.", then the app's with "app.". The space in
    // "1.0 beta" must be sent as %20, since a raw space would end the target in the request line.
    EXPECT_EQ(server.LastRequestLine(), "GET /config.json?user.level=3&app.build=1.0%20beta HTTP/1.1");
    EXPECT_EQ(ReadFile(cachePath), kGood);
}

TEST_F(RemoteConfigFixture, AFailedHttpFetchAnswersFromTheCacheOrTheDefaults) {
    // The body is a valid JSON object, so it is the status 500 alone that makes this fetch fail.
    LoopbackHttpServer server(500, "{}");
    {
        RemoteConfigService service(Settings(server.Address()));
        Subscribe(service);
        service.FetchConfigs({}, {});
        PumpUntil(service, 1);
        // With no cache to fall back on, the origin is Default and the error still names the
        // cause. The failed body must not be written as a cache either.
        EXPECT_EQ(responses[0].origin, ConfigOrigin::Default);
        EXPECT_NE(responses[0].error.find("HTTP status 500"), std::string::npos) << responses[0].error;
        EXPECT_FALSE(responses[0].adInter);
        EXPECT_FALSE(fs::exists(cachePath));
    }
    // The same failing server is asked again, now with kGood in the cache. The answer changes from
    // Default to Cached, and AdInter reads true.
    SeedCache();
    responses.clear();
    RemoteConfigService service(Settings(server.Address()));
    Subscribe(service);
    service.FetchConfigs({}, {});
    PumpUntil(service, 1);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Cached);
    EXPECT_TRUE(responses[0].adInter);
    EXPECT_TRUE(log.Contains("HTTP status 500"));
}

TEST_F(RemoteConfigFixture, OfflineTheCacheAnswersWithoutAsking) {
    // The server offers the opposite AdInter, so a true value can only have come from the cache.
    // The request count then shows that the server was not even contacted.
    LoopbackHttpServer server(200, kOther);
    SeedCache();
    RemoteConfigService service(Settings(server.Address()));
    Subscribe(service);
    service.SetReachable(false);
    service.FetchConfigs({}, {});
    PumpUntil(service, 1);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Cached);
    EXPECT_TRUE(responses[0].adInter);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(RemoteConfigFixture, OfflineWithoutACacheEveryReadGivesItsDefault) {
    // A good file is there to be read, which shows that being unreachable also stops file fetches.
    RemoteConfigService service(Settings("file://" + WriteFile("config.json", kGood)));
    Subscribe(service);
    service.SetReachable(false);
    service.FetchConfigs({}, {});
    PumpUntil(service, 1);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Default);
    EXPECT_EQ(service.Config().Size(), 0);
    EXPECT_EQ(service.GetString("MoreApps", "none"), "none");
}

TEST_F(RemoteConfigFixture, AMalformedAnswerIsRejectedWholeAndKeepsTheCache) {
    SeedCache();
    // The first text breaks off after a complete "AdInter": false, so a parser that kept partial
    // results would show false. The second is valid JSON but an array, not an object.
    for (const char* bad : {R"({"AdInter": false, "InGameADTime": )", "[true]"}) {
        responses.clear();
        LoopbackHttpServer server(200, bad);
        RemoteConfigService service(Settings(server.Address()));
        Subscribe(service);
        service.FetchConfigs({}, {});
        PumpUntil(service, 1);
        EXPECT_EQ(responses[0].origin, ConfigOrigin::Cached) << bad;
        EXPECT_TRUE(responses[0].adInter) << "none of the rejected answer may be used: " << bad;
        EXPECT_NE(responses[0].error.find("rejected"), std::string::npos) << responses[0].error;
        EXPECT_EQ(ReadFile(cachePath), kGood) << bad;
    }
    // One log line for each of the two bad answers.
    EXPECT_EQ(log.Count("the cache was kept"), 2);
}

TEST_F(RemoteConfigFixture, ASilentServerTimesOutWithoutHoldingUpFrames) {
    // The server accepts and reads the request but sends nothing back, so only the 0.3 s timeout
    // can end the fetch.
    LoopbackHttpServer server(200, kGood, LoopbackHttpServer::Mode::Silent);
    RemoteConfigService service(Settings(server.Address(), 0.3));
    Subscribe(service);
    service.FetchConfigs({}, {});
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    // A loop of its own instead of PumpUntil, to count frames. At 5 ms of sleep each, up to about
    // 60 fit into 0.3 s, while a Pump that blocked for the timeout would leave only one or two.
    while (responses.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        service.Pump();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_GT(frames, 5) << "frames kept running while the fetch waited";
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Default);
    EXPECT_NE(responses[0].error.find("timed out"), std::string::npos) << responses[0].error;
}

// An aborted fetch answers no one, leaves the cache as it was (no half-written file beside it either)
// and does not hold the destructor for its timeout.
TEST_F(RemoteConfigFixture, DestroyingTheServiceAbortsAFetchInFlight) {
    SeedCache();
    LoopbackHttpServer server(200, kOther, LoopbackHttpServer::Mode::Silent);
    // Started before the service exists, so the measured time includes its destructor. The 30 s
    // limit is half the 60 s timeout: far above a prompt abort, yet low enough to catch a full
    // wait.
    const auto start = std::chrono::steady_clock::now();
    {
        RemoteConfigService service(Settings(server.Address(), 60.0));
        Subscribe(service);
        service.FetchConfigs({}, {});
        while (server.RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The request has reached the server by now, so this pump and the destructor after it both
        // meet a fetch that is under way.
        service.Pump();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "waited out the timeout";
    EXPECT_TRUE(responses.empty());
    EXPECT_EQ(ReadFile(cachePath), kGood);
    EXPECT_FALSE(fs::exists(cachePath + ".tmp"));
}

// The rows run in order on one service, each with an optional command and then one fetch. The
// second row has no command: it shows that the scripted file did not stick, and its plain fetch
// leaves kGood in the cache for the Cached rows, which expect AdInter true.
TEST_F(RemoteConfigFixture, ScriptedAnswersApplyToTheNextFetchOnly) {
    SeedCache();
    WriteFile("scripted.json", kOther);
    RemoteConfigService service(Settings("file://" + WriteFile("config.json", kGood)));
    Subscribe(service);
    struct Case {
        const char* command;
        ConfigOrigin origin;
        bool adInter;
        const char* errorPart;
    };
    const Case cases[] = {
        {"next-fetch file scripted.json", ConfigOrigin::Remote, false, ""},
        {"", ConfigOrigin::Remote, true, ""},
        {"next-fetch fail \"server on fire\"", ConfigOrigin::Cached, true, "server on fire"},
        {"next-fetch offline", ConfigOrigin::Cached, true, "offline"},
        {"next-fetch file missing.json", ConfigOrigin::Cached, true, "no file"},
    };
    for (const Case& c : cases) {
        if (*c.command) {
            ASSERT_TRUE(service.Command(c.command).ok) << c.command;
        }
        service.FetchConfigs({}, {});
        // Answers pile up over the rows, so the target is one more than so far. Taking the size
        // after FetchConfigs works because nothing is delivered before a Pump.
        PumpUntil(service, responses.size() + 1);
        const Seen& seen = responses.back();
        EXPECT_EQ(seen.origin, c.origin) << c.command;
        EXPECT_EQ(seen.adInter, c.adInter) << c.command;
        // An empty errorPart is found at position 0, so those rows accept any error text.
        EXPECT_NE(seen.error.find(c.errorPart), std::string::npos) << c.command << ": " << seen.error;
    }
    // An unknown argument makes the command report failure.
    EXPECT_FALSE(service.Command("next-fetch sideways").ok);
    EXPECT_FALSE(service.Command("reachable maybe").ok);
}

TEST_F(RemoteConfigFixture, EveryFetchRequestIsAnsweredOnceInOrder) {
    const std::string first = WriteFile("first.json", kGood);
    const std::string second = WriteFile("second.json", kOther);
    RemoteConfigService service(Settings("file://" + first));
    Subscribe(service);
    service.FetchConfigs({}, {});
    // Set after the first request and before any pump, so it must apply to the second request
    // only. The first still answers from its own file, even though it has not been delivered yet.
    service.SetNextFetchFile(second);
    service.FetchConfigs({}, {});
    PumpUntil(service, 2);
    EXPECT_TRUE(responses[0].adInter);
    EXPECT_FALSE(responses[1].adInter);
    // Further frames must not repeat an answer that has already been given.
    for (int i = 0; i < 20; ++i) service.Pump();
    EXPECT_EQ(responses.size(), 2u);
}

TEST_F(RemoteConfigFixture, WaitInPumpAnswersAtTheFirstPump) {
    RemoteConfigSettings settings = Settings("file://" + WriteFile("config.json", kGood));
    // With this set, Pump itself waits for the fetch, so a single call without any sleeping is
    // enough to get the answer.
    settings.waitInPump = true;
    RemoteConfigService service(settings);
    Subscribe(service);
    service.FetchConfigs({}, {});
    service.Pump();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].origin, ConfigOrigin::Remote);
}

// Each row gets a new service, initialises it, and then asks for one fetch. The rows with a bad
// address or a scripted failure must still answer that fetch; only its arrival is checked, not
// where the values came from.
TEST_F(RemoteConfigFixture, InitialisationAnswersAtAPumpAndAFailureStillLetsFetchesAnswer) {
    struct Case {
        std::string address;
        const char* script;
        bool ok;
        const char* messagePart;
    };
    const Case cases[] = {
        {"file://" + WriteFile("config.json", kGood), "", true, ""},
        {"ftp://example.com/config.json", "", false, "unsupported address"},
        {"", "", false, "no configuration address"},
        {"file://" + WriteFile("config.json", kGood), "init-fail \"layer broken\"", false, "layer broken"},
    };
    for (const Case& c : cases) {
        RemoteConfigService service(Settings(c.address));
        if (*c.script) {
            ASSERT_TRUE(service.Command(c.script).ok);
        }
        // Empty until the callback runs, which separates "not answered yet" from a failed status.
        std::optional<Status> result;
        service.InitializeServices([&](const Status& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "initialisation answers at the next frame";
        service.Pump();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->ok, c.ok) << c.address;
        EXPECT_EQ(service.IsInitialized(), c.ok);
        EXPECT_NE(result->message.find(c.messagePart), std::string::npos) << result->message;
        // The list is shared by all rows, so the previous row's answer has to go before one new
        // answer is awaited.
        responses.clear();
        Subscribe(service);
        service.FetchConfigs({}, {});
        PumpUntil(service, 1);
    }
}

}  // namespace
}  // namespace engine
