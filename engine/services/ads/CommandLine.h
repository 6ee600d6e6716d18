// CommandLine: splits one line of a service script into words; a double-quoted word may hold spaces
// (and \" for a quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The answer to one script command.
struct CommandStatus {
    bool ok = true;
    std::string message;  // what was wrong with the command
};

// Returns false, with `error` saying why, for an unterminated quote.
bool SplitCommandLine(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace engine
