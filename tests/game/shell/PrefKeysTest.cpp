/*
 * Checks the table of saved-progress keys: its defaults, its names and types, and the names built
 * from a base and an index. The defaults are read through both a new file store and a memory
 * store, which must behave alike. Compile-time checks tie the table's names to the constants that
 * the monetisation code declares for itself, so a rename on one side stops the build.
 */
#include "game/shell/PrefKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "game/monetisation/Ads_Manager.h"
#include "game/monetisation/ConsentPrefs.h"
#include "tests/engine/prefs/PrefTestFiles.h"

namespace game {
namespace {

TEST(PrefKeys, FreshInstallReadsEveryListedDefault) {
    engine::LogCapture log;
    engine::test::TempDir dir;
    engine::PrefStore::OpenResult file = engine::PrefStore::OpenFile(dir / "prefs.sqlite");
    // The rest uses file.store, so the test stops here unless the file was newly made; an existing
    // one could hold values that hide a wrong default.
    ASSERT_EQ(file.status, engine::PrefOpenStatus::Created);
    std::unique_ptr<engine::PrefStore> memory = engine::PrefStore::OpenMemory();
    for (engine::PrefStore* store : {file.store.get(), memory.get()}) {
        for (const PrefKeyInfo& key : kPrefKeys) {
            SCOPED_TRACE(std::string(key.name));
            // Asked before the read, which shows that the value comes from the default passed in
            // and not from a stored entry.
            EXPECT_FALSE(store->HasKey(key.name));
            if (key.type == engine::PrefType::Int) {
                EXPECT_EQ(store->GetInt(key.name, key.intDefault), key.intDefault);
            } else {
                EXPECT_EQ(store->GetFloat(key.name, key.floatDefault), key.floatDefault);
            }
        }
    }
    // Stocks start full, the balance starts empty.
    EXPECT_EQ(FindPrefKey("PoopCount")->intDefault, 3);
    EXPECT_EQ(FindPrefKey("PeeCount")->intDefault, 3);
    EXPECT_EQ(file.store->GetInt("CatCoins", FindPrefKey("CatCoins")->intDefault), 0);
}

TEST(PrefKeys, NamesAreUniqueAndOnlyTheHitMeterIsAFloat) {
    std::set<std::string_view> names;
    for (const PrefKeyInfo& key : kPrefKeys) {
        // The insertion reports false for a name that is already in the set.
        EXPECT_TRUE(names.insert(key.name).second) << "listed twice: " << key.name;
        EXPECT_EQ(key.type == engine::PrefType::Float, key.name == "TeacherHit") << key.name;
        if (key.name != "PoopCount" && key.name != "PeeCount") {
            EXPECT_EQ(key.intDefault, 0) << key.name;
            EXPECT_EQ(key.floatDefault, 0.0f) << key.name;
        }
    }
    // Numbered keys are not listed one by one, so a lookup of one returns null, and callers must
    // not expect a default from it.
    EXPECT_EQ(FindPrefKey("PlayerCat12"), nullptr);
}

// The monetisation layer does not depend on the shell, so it names its saved-progress keys itself.
static_assert(prefkey::kInterInterval == Ads_Manager::kInterIntervalPref);
static_assert(prefkey::kConsentAd == kConsentAdPref);
static_assert(prefkey::kConsentFormAnswer == kConsentFormAnswerPref);

TEST(PrefKeys, IndexedKeysAppendTheIndexInDecimal) {
    EXPECT_EQ(IndexedKey("PlayerCat", 0), "PlayerCat0");
    EXPECT_EQ(IndexedKey("PlayerCat", 12), "PlayerCat12");
    EXPECT_EQ(IndexedKey("PlayerGranny", 3), "PlayerGranny3");
    // The plain key (the chosen skin) and the flag of skin 0 are different keys.
    auto store = engine::PrefStore::OpenMemory();
    store->SetInt(IndexedKey("PlayerCat", 0), 1);
    store->SetInt("PlayerCat", 4);
    EXPECT_EQ(store->GetInt("PlayerCat0"), 1);
    EXPECT_EQ(store->GetInt("PlayerCat"), 4);
}

}  // namespace
}  // namespace game
