// The commands of velsora-inspect and the argument handling they share.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/block_source.h"

namespace velsora::tools {

/**
 * struct inspect_command - one command of velsora-inspect.
 * @name:    the word that selects it
 * @usage:   its --help text
 * @run:     runs it on the arguments behind its name; returns the exit status
 */
struct inspect_command {
    const char* name;
    const char* usage;
    int (*run)(const std::string& library, std::vector<std::string>& args);
};

extern const inspect_command show_command;
extern const inspect_command diff_command;
extern const inspect_command identify_command;
extern const inspect_command json_command;
extern const inspect_command report_command;
extern const inspect_command check_command;

/* Ends the command with a message that points to its --help; exit status 2. */
[[noreturn]] void command_error(const inspect_command& command, const std::string& message);

/* Removes a flag from the arguments; whether it was there. */
bool take_flag(std::vector<std::string>& args, const std::string& flag);
/* Removes "FLAG VALUE" from the arguments; the value, or empty when the flag is absent. */
std::string take_value(const inspect_command& command, std::vector<std::string>& args,
                       const std::string& flag);
/* Removes one block from the front: "--file PATH" or a variant name. */
tuning_bytes take_block(const inspect_command& command, const std::string& library,
                        std::vector<std::string>& args);
/* Fails on any argument left that looks like a flag. */
void reject_flags(const inspect_command& command, const std::vector<std::string>& args);

}  // namespace velsora::tools
