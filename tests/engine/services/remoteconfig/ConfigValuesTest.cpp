/*
 * Feeds JSON text to the parser and reads values back by key and type, checking both the results
 * and the log. The good-input tests go through one helper that expects the parse to succeed; the
 * rejection test calls the parser directly and looks at its error. A read has two quiet outcomes,
 * a match or an absent key, and one that warns, a key that is present but unusable. A log capture
 * has to be alive before the reads whose warnings it counts.
 */
#include "engine/services/remoteconfig/ConfigValues.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A non-void function cannot use ASSERT, so a failed parse is recorded with its message and the
// value is still returned.
ConfigValues ParseOrFail(std::string_view json) {
    Result<ConfigValues> values = ConfigValues::Parse(json);
    EXPECT_TRUE(values.ok) << values.message;
    return values.value;
}

TEST(ConfigValues, ReadsEachTypeAndGivesTheDefaultForAbsentKeysQuietly) {
    LogCapture log;
    const ConfigValues v =
        ParseOrFail(R"({"On": true, "Off": false, "Time": 42.5, "Whole": 7, "Link": "https://x"})");
    EXPECT_TRUE(v.GetBool("On", false));
    EXPECT_FALSE(v.GetBool("Off", true));
    EXPECT_FLOAT_EQ(v.GetFloat("Time", 0), 42.5f);
    EXPECT_FLOAT_EQ(v.GetFloat("Whole", 0), 7.0f);
    EXPECT_EQ(v.GetString("Link", ""), "https://x");
    EXPECT_TRUE(v.GetBool("Absent", true));
    EXPECT_FLOAT_EQ(v.GetFloat("Absent", 3), 3.0f);
    EXPECT_EQ(v.GetString("Absent", "fallback"), "fallback");
    EXPECT_TRUE(log.Lines().empty());
}

struct WrongCase {
    const char* json;  // the value of key "K"
    char read;         // b, f or s
    const char* logPart;
};

// Each row is read twice from the same parsed object with a default of the right type. The second
// read must give the default again but add no second warning.
TEST(ConfigValues, AValueOfTheWrongTypeOrOutOfRangeGivesTheDefaultAndWarnsOnce) {
    const WrongCase cases[] = {
        {"\"true\"", 'b', "'K' is string, not a boolean"},
        {"1", 'b', "'K' is number, not a boolean"},
        {"null", 'b', "'K' is null, not a boolean"},
        {"{\"x\": 1}", 'b', "'K' is object"},
        {"true", 'f', "'K' is boolean, not a number"},
        {"\"60\"", 'f', "'K' is string, not a number"},
        {"-1", 'f', "outside its range"},
        {"1e300", 'f', "outside its range"},  // finite as a double, not as a float
        {"[1]", 's', "'K' is array, not a string"},
        {"5", 's', "'K' is number, not a string"},
    };
    for (const WrongCase& c : cases) {
        LogCapture log;
        const ConfigValues v = ParseOrFail(std::string("{\"K\": ") + c.json + "}");
        for (int read = 0; read < 2; ++read) {
            if (c.read == 'b') {
                EXPECT_TRUE(v.GetBool("K", true)) << c.json;
            }
            if (c.read == 'f') {
                EXPECT_FLOAT_EQ(v.GetFloat("K", 9.0f), 9.0f) << c.json;
            }
            if (c.read == 's') {
                EXPECT_EQ(v.GetString("K", "dflt"), "dflt") << c.json;
            }
        }
        EXPECT_EQ(log.Count(c.logPart), 1) << c.json;
        // The total is checked as well as the matching text, so an extra line with other wording
        // also fails the row.
        EXPECT_EQ(log.Lines().size(), 1u) << c.json;
    }
}

TEST(ConfigValues, ANegativeNumberIsAcceptedWhenTheReadAllowsIt) {
    const ConfigValues v = ParseOrFail(R"({"Offset": -2.5})");
    // The third argument is the lowest value allowed: -2.5 is not below -10, so it is returned.
    // Without that argument a negative number is refused, as the "-1" row above shows.
    EXPECT_FLOAT_EQ(v.GetFloat("Offset", 0, -10), -2.5f);
}

TEST(ConfigValues, AnythingButAJsonObjectIsRejectedWhole) {
    for (const char* bad :
         {"", "{\"a\": tru}", "[1, 2]", "42", "\"text\"", "{\"a\": 1,}", "{\"a\": 1} trailing"}) {
        Result<ConfigValues> values = ConfigValues::Parse(bad);
        EXPECT_FALSE(values.ok) << bad;
        EXPECT_FALSE(values.message.empty()) << bad;
    }
}

}  // namespace
}  // namespace engine
