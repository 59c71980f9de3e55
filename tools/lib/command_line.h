// SPDX-License-Identifier: Apache-2.0
// The command lines of the host tools, parsed with CLI11: help that opens
// with the usage line, and a bad argument named in one message followed by
// that usage line alone.
#pragma once

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace velsora::tools {

/* The tools' conventions for a tool's app and every command added to it
   later: the help layout, a repeated option's last value counts, and
   --version prints the tool's name and the project's version; then
   set_usage. */
void set_up_tool(CLI::App& app, const std::string& arguments);
/* `arguments` follow the app's name in its usage line. */
void set_usage(CLI::App& app, const std::string& arguments);

/* The help of the app itself. */
std::string help_text(const CLI::App& app);

/* Parses the line into the app; false when it asked for help or the version,
   which is then printed and the tool has nothing more to do.  A bad argument
   throws through usage_error. */
[[nodiscard]] bool parse_command_line(CLI::App& app, int argc, char** argv);

/* Throws the bad_usage of a bad argument: the command "<tool>[ <command>]",
   the message and the usage line of the app. */
[[noreturn]] void usage_error(const CLI::App& app, const std::string& message);

/* The values given to the options, in the order the command line gives them. */
std::vector<std::pair<const CLI::Option*, std::string>> values_in_order(
    const CLI::App& app, std::initializer_list<const CLI::Option*> options);

}  // namespace velsora::tools
