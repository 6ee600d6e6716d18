/*
 * Checks how command lines are split into words and how number words are parsed. Tables pair an
 * input with its expected result, and SCOPED_TRACE names the input when a check fails inside the
 * loop. Failures come back as a false return with a text in the error argument; the number parsers
 * also take a label for the value, such as SECONDS, which appears in that text beside the
 * offending word.
 */
#include "engine/core/Tokenizer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TokenCase {
    const char* line;
    // The flag tells a quoted word from a bare one. An empty string in quotes still yields a
    // token, while blank input yields none.
    std::vector<std::pair<std::string, bool>> tokens;  // text, quoted
};

TEST(Tokenizer, SplitsWordsQuotesAndEscapes) {
    const TokenCase cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"wait 1", {{"wait", false}, {"1", false}}},
        {"a\tb  c", {{"a", false}, {"b", false}, {"c", false}}},
        {"text \"two words\"", {{"text", false}, {"two words", true}}},
        {"say \"a \\\"quoted\\\" word\"", {{"say", false}, {"a \"quoted\" word", true}}},
        {"path \"C:\\\\dir\"", {{"path", false}, {"C:\\dir", true}}},
        {"keep \"a\\nb\"", {{"keep", false}, {"a\\nb", true}}},  // other backslashes stay
        {"empty \"\"", {{"empty", false}, {"", true}}},
        {"glued\"x\"", {{"glued\"x\"", false}}},  // a quote inside a bare word is part of it
        {"call A # a comment",
         {{"call", false}, {"A", false}, {"#", false}, {"a", false}, {"comment", false}}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<CommandToken> tokens;
        std::string error;
        ASSERT_TRUE(Tokenize(c.line, tokens, error)) << error;
        // The loop below indexes both lists with the same i, so a size mismatch has to end the
        // test here.
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].text, c.tokens[i].first);
            EXPECT_EQ(tokens[i].quoted, c.tokens[i].second);
        }
    }
}

TEST(Tokenizer, CommentsOnlyWhenAskedAndUnclosedQuotesFail) {
    std::vector<CommandToken> tokens;
    std::string error;
    // The last argument turns comment handling on. A # inside quotes is still text, so the three
    // tokens are call, A and #not; without the flag, # is an ordinary word, as in the table above.
    ASSERT_TRUE(Tokenize("call A \"#not\" # note", tokens, error, true));
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[2].text, "#not");
    EXPECT_FALSE(Tokenize("text \"open", tokens, error));
    EXPECT_EQ(error, "unclosed string");
    // The final quote is escaped and belongs to the text, so the string is still open at the end
    // of the line.
    EXPECT_FALSE(Tokenize("text \"ends in escape\\\"", tokens, error));
}

TEST(Tokenizer, NumbersAreWholeWordsInRange) {
    struct Case {
        const char* text;
        double min, max;
        bool ok;
        double value;
        const char* message;
    };
    // Both bounds are inclusive: 0 and 1 pass for the range 0 to 1. A value too big for a double,
    // 1e999, is reported as not a number instead of as above 10.
    const Case cases[] = {
        {"2.5", 0, 10, true, 2.5, ""},
        {"-1", -5, 5, true, -1, ""},
        {"+3", 0, 10, true, 3, ""},
        {"1e3", 0, 1e4, true, 1000, ""},
        {"0", 0, 1, true, 0, ""},
        {"1", 0, 1, true, 1, ""},
        {"", 0, 1, false, 0, "'' is not a number (SECONDS)"},
        {"2.5x", 0, 10, false, 0, "'2.5x' is not a number (SECONDS)"},
        {"abc", 0, 10, false, 0, "is not a number"},
        {"1e999", 0, 10, false, 0, "is not a number"},
        {"nan", 0, 10, false, 0, "is not a number"},
        {"inf", 0, 10, false, 0, "is not a number"},
        {"+-1", -5, 5, false, 0, "is not a number"},
        {"-0.5", 0, 10, false, 0, "'-0.5' is below 0 (SECONDS)"},
        {"11", 0, 10, false, 0, "'11' is above 10 (SECONDS)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Lies outside the ranges in the table, so an untouched output cannot be mistaken for a
        // parsed value.
        double v = -99;
        std::string error;
        EXPECT_EQ(ParseNumber(c.text, v, error, "SECONDS", c.min, c.max), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        } else {
            // Looks for a fragment, so a row may give only the telling part of the message.
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_EQ(v, -99) << "a failed parse leaves the output alone";
        }
    }
}

TEST(Tokenizer, IntegersRejectFractionsAndOverflow) {
    struct Case {
        const char* text;
        bool ok;
        const char* message;
    };
    // Twenty nines do not fit in int64_t and give the out-of-range text, while 101 parses and is
    // then held against the limit of 100. 2.0 is refused although its value is whole.
    const Case cases[] = {
        {"42", true, ""},
        {"-7", true, ""},
        {"2.0", false, "'2.0' is not an integer (N)"},
        {"1e3", false, "is not an integer"},
        {"99999999999999999999", false, "is out of range (N)"},
        {"0x10", false, "is not an integer"},
        {"101", false, "'101' is above 100 (N)"},
        {"-101", false, "'-101' is below -100 (N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t v = 0;
        std::string error;
        EXPECT_EQ(ParseInteger(c.text, v, error, "N", -100, 100), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(IsInteger("3"));
    EXPECT_FALSE(IsInteger("3.5"));
    EXPECT_TRUE(IsNumber("3.5"));
    EXPECT_FALSE(IsNumber("three"));
}

}  // namespace
}  // namespace engine
