// Tokenizer: the one way a line of a text command language (scenarios, the simulated services'
// scripts) is split into words and its numbers read. Words are separated by spaces or tabs; a
// double-quoted word may hold spaces, `\"` for a quote and `\\` for a backslash (any other
// backslash stays as it is). A bare `#` at the start of a word begins a comment when asked for.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CommandToken {
    std::string text;
    bool quoted = false;  // "true" quoted is a string, bare true is a flag
};

// False, with `error` saying why ("unclosed string"), when a quote is not closed.
bool Tokenize(std::string_view line, std::vector<CommandToken>& out, std::string& error,
              bool hashComments = false);

// The words alone, for scripts that do not care what was quoted.
bool TokenizeWords(std::string_view line, std::vector<std::string>& out, std::string& error);

// Numbers as scripts write them: the whole word must be the number ("2.5x" is not 2.5), finite, and
// inside [min, max]. On failure `error` names the word and what was wanted, e.g.
// "'-1' is below 0 (SECONDS)". `what` names the argument in the message.
bool ParseNumber(std::string_view text, double& out, std::string& error, std::string_view what = "a number",
                 double min = std::numeric_limits<double>::lowest(),
                 double max = std::numeric_limits<double>::max());
// Whole numbers only ("2.0" is not an integer); the range check is on the integer.
bool ParseInteger(std::string_view text, int64_t& out, std::string& error,
                  std::string_view what = "an integer", int64_t min = std::numeric_limits<int64_t>::min(),
                  int64_t max = std::numeric_limits<int64_t>::max());

// Quiet forms for deciding what a word is.
bool IsNumber(std::string_view text);
bool IsInteger(std::string_view text);

}  // namespace engine
