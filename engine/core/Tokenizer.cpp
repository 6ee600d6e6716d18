/*
 * Cuts a command line into words and turns single words into range-checked numbers. Tokenize does
 * the scanning; TokenizeWords runs it and keeps just the text. ReadDouble and ReadInt decide what
 * counts as a number, the Parse functions add limits and messages, and the Is functions return the
 * bare verdict. No state is kept between calls.
 */
#include "engine/core/Tokenizer.h"

#include <charconv>
#include <cmath>

#include "engine/core/Format.h"

namespace engine {

// A quote opens a string at the start of a word alone: a"b stays one bare word with the quote in
// it, while "a"b gives two words, a and b. On an unclosed string, out still holds the words read
// before it.
bool Tokenize(std::string_view line, std::vector<CommandToken>& out, std::string& error, bool hashComments) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (hashComments && c == '#') break;
        CommandToken tok;
        if (c == '"') {
            tok.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The length test keeps a backslash at the end of the line from reading past it;
                // that backslash becomes text.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    tok.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    tok.text += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed string";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') tok.text += line[i++];
        }
        // Pushed even when empty, so "" counts as an empty argument.
        out.push_back(std::move(tok));
    }
    return true;
}

bool TokenizeWords(std::string_view line, std::vector<std::string>& out, std::string& error) {
    std::vector<CommandToken> tokens;
    out.clear();
    // out is filled after the whole line has parsed, so a failure leaves it empty.
    if (!Tokenize(line, tokens, error)) return false;
    for (CommandToken& t : tokens) out.push_back(std::move(t.text));
    return true;
}

namespace {

bool ReadDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    // from_chars rejects a leading '+'; scripts may write one.
    std::string_view body = text[0] == '+' && text.size() > 1 && text[1] != '-' ? text.substr(1) : text;
    // from_chars stops at the first character it can't use, so 2.5x fails the end test. It also
    // accepts inf and nan, which isfinite turns away.
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), out);
    return ec == std::errc() && p == body.data() + body.size() && std::isfinite(out);
}

bool ReadInt(std::string_view text, int64_t& out, bool& overflow) {
    overflow = false;
    if (text.empty()) return false;
    std::string_view body = text[0] == '+' && text.size() > 1 && text[1] != '-' ? text.substr(1) : text;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), out);
    // On overflow from_chars still moves past the digits, so twenty nines are out of range, but
    // twenty nines and an x are no integer at all.
    if (ec == std::errc::result_out_of_range && p == body.data() + body.size()) overflow = true;
    return ec == std::errc() && p == body.data() + body.size();
}

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

bool ParseNumber(std::string_view text, double& out, std::string& error, std::string_view what, double min,
                 double max) {
    // A local takes the result because ReadDouble can write 2.5 for 2.5x and still fail; the
    // caller's out changes on success alone.
    double v = 0;
    if (!ReadDouble(text, v)) {
        error = Quote(text) + " is not a number (" + std::string(what) + ")";
        return false;
    }
    if (v < min) {
        error = Quote(text) + " is below " + Format::Shortest(float(min)) + " (" + std::string(what) + ")";
        return false;
    }
    if (v > max) {
        error = Quote(text) + " is above " + Format::Shortest(float(max)) + " (" + std::string(what) + ")";
        return false;
    }
    out = v;
    return true;
}

bool ParseInteger(std::string_view text, int64_t& out, std::string& error, std::string_view what, int64_t min,
                  int64_t max) {
    int64_t v = 0;
    bool overflow = false;
    if (!ReadInt(text, v, overflow)) {
        error = Quote(text) + (overflow ? " is out of range (" : " is not an integer (") + std::string(what) +
                ")";
        return false;
    }
    if (v < min) {
        error = Quote(text) + " is below " + std::to_string(min) + " (" + std::string(what) + ")";
        return false;
    }
    if (v > max) {
        error = Quote(text) + " is above " + std::to_string(max) + " (" + std::string(what) + ")";
        return false;
    }
    out = v;
    return true;
}

bool IsNumber(std::string_view text) {
    double d;
    return ReadDouble(text, d);
}

// Also false for whole numbers too big for 64 bits, which IsNumber can still accept.
bool IsInteger(std::string_view text) {
    int64_t i;
    bool overflow;
    return ReadInt(text, i, overflow);
}

}  // namespace engine
