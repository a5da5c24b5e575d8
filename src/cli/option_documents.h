// The files made from the command line's definitions: the completions for
// bash and zsh, and each command's option list in the manual (roff). The
// committed files must equal these (a test checks them, and rewrites them on
// request), so that they never drift from the program.
#pragma once

#include <string>

#include "cli/options.h"

namespace vlnoskop::cli {

std::string BashCompletion();
std::string ZshCompletion();
std::string ManOptionList(const CommandDefinition& command);

}  // namespace vlnoskop::cli
