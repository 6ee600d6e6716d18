/*
 * Splits a line into words at spaces and tabs in one pass from left to right. A double quote opens
 * a quoted word only at the start of a word, so `a"b c"` gives `a"b` and `c"`, while `""` gives
 * one empty word.
 */
#include "engine/services/ads/CommandLine.h"

namespace engine {

bool SplitCommandLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // Only a backslash directly before a quote is an escape; any other backslash is
                // kept as text.
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unterminated quote in '" + std::string(line) + "'";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace engine
