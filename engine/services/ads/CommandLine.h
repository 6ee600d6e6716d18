// CommandLine: the answer to one line of a service script. Lines are split and their numbers read by
// the engine's one tokenizer (engine/core/Tokenizer.h).
#pragma once

#include <string>

namespace engine {

// The answer to one script command.
struct CommandStatus {
    bool ok = true;
    std::string message;  // what was wrong with the command
};

}  // namespace engine
