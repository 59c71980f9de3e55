// SPDX-License-Identifier: Apache-2.0
// velsora-calibrate: tuning values measured on raw captures, written into a
// tuning sheet as a hand edit would be, checked against the property table.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "tools/calibrate/calibrate_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/run_tool.h"

namespace {

using velsora::calibrate::calibrate_command;
using velsora::calibrate::command_runner;

// The commands, in the order help lists them (docs/contributing.md: the files a new one touches).
constexpr const calibrate_command* COMMANDS[] = {
    &velsora::calibrate::shading_command,
    &velsora::calibrate::white_command,
    &velsora::calibrate::colour_command,
    &velsora::calibrate::synth_command,
};

constexpr char DESCRIPTION[] =
    "Tuning values measured on raw captures (DNG, or plain sensor dumps with --raw),\n"
    "written into a tuning sheet as a hand edit would be: only the fields calibrated,\n"
    "every other line as it was, the block checked against the property table first.";

constexpr char FOOTER[] =
    "velsora-calibrate COMMAND --help tells more.  Bad arguments, captures that cannot\n"
    "be used and every failure to read or write end with a message and exit status 2;\n"
    "values that break a property of the table with exit status 1, nothing written.";

// Built from COMMANDS, so the message for a missing command follows the table without an edit.
std::string command_names() {
    std::string names;
    for (const calibrate_command* command : COMMANDS)
        names += (names.empty() ? "" : ", ") + std::string(command->name);
    return names;
}

// Declares every command before parsing, then runs the one the arguments named. A command added to
// COMMANDS is thereby listed, parsed and run with no change here.
int calibrate_main(int argc, char** argv) {
    CLI::App app{DESCRIPTION, "velsora-calibrate"};
    velsora::tools::set_up_tool(app, "COMMAND ARGS...");
    app.footer(FOOTER);
    std::vector<std::pair<CLI::App*, command_runner>> commands;
    for (const calibrate_command* command : COMMANDS) {
        CLI::App* sub = app.add_subcommand(command->name, command->summary)->group("Commands");
        velsora::tools::set_usage(*sub, command->usage);
        // declare() adds the options to the subcommand and hands back the runner, kept beside it
        // because it may be called only after parsing has filled those options in.
        commands.emplace_back(sub, command->declare(*sub));
    }
    // A false result ends the run with success and no command started.
    if (!velsora::tools::parse_command_line(app, argc, argv))
        return velsora::tools::finish_output(velsora::tools::EXIT_OK);
    for (const auto& [sub, run] : commands) {
        // The first parsed command in table order runs, and its result passes through
        // finish_output to become the exit status.
        if (sub->parsed()) return velsora::tools::finish_output(run());
    }
    // Has to leave by itself, as no return value follows it.
    velsora::tools::usage_error(app, "name a command: " + command_names());
}

}  // namespace

// The name is set first, so that it is in place for whatever run_tool and calibrate_main report.
int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-calibrate");
    return velsora::tools::run_tool(calibrate_main, argc, argv);
}
