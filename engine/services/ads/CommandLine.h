// CommandLine: the answer to one line of a service script. Lines are split and their numbers read by
// the engine's one tokenizer (engine/core/Tokenizer.h).
#pragma once

#include "engine/core/Status.h"

namespace engine {

// The answer to one script command: ok, or what was wrong with the command.
using CommandStatus = Status;

}  // namespace engine
