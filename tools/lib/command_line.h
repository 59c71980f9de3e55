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

/* Parses the line into the app. Help or the version asked for is printed and
   ends the tool (status 0); a bad argument ends it through usage_error. */
void parse_command_line(CLI::App& app, int argc, char** argv);

/* Ends the tool for a bad argument: "<tool>[ <command>]: <message>", the
   usage line of the app, and EXIT_USAGE. */
[[noreturn]] void usage_error(const CLI::App& app, const std::string& message);

/* The values given to the options, in the order the command line gives them. */
std::vector<std::pair<const CLI::Option*, std::string>> values_in_order(
    const CLI::App& app, std::initializer_list<const CLI::Option*> options);

}  // namespace velsora::tools
