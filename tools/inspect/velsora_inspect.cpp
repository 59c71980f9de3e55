// SPDX-License-Identifier: Apache-2.0
// velsora-inspect: the tuning blocks by field name.  Shows, compares and
// identifies blocks read from the built library or from a file, checks them
// against the property table, exports them as JSON, draws a report of every
// variant, writes and packs tuning sheets, and tells what the sheets move
// against the approved tuning.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/run_tool.h"
#include "tools/lib/tuning_library.h"

namespace {

using velsora::tools::command_runner;
using velsora::tools::inspect_command;

// The commands, in the order help lists them (docs/contributing.md: the files a new one touches).
constexpr const inspect_command* COMMANDS[] = {
    &velsora::tools::show_command,    &velsora::tools::diff_command,   &velsora::tools::identify_command,
    &velsora::tools::json_command,    &velsora::tools::report_command, &velsora::tools::check_command,
    &velsora::tools::sheet_command,   &velsora::tools::pack_command,   &velsora::tools::variants_command,
    &velsora::tools::changes_command,
};

std::string description() {
    return "The 38968-byte tuning blocks by field name.  A block is a variant, read from\n"
           "the built library with the variant's device set, or --file F: one block, or a\n"
           "whole 42368-byte host record.\nThe variants: " +
           velsora::tools::variant_names() + ".";
}

constexpr char FOOTER[] =
    "velsora-inspect help COMMAND (or COMMAND --help) tells more.  Bad arguments and\n"
    "every failure to read or write end with a message and exit status 2.";

std::string command_names() {
    std::string names;
    for (const inspect_command* command : COMMANDS)
        names += (names.empty() ? "" : ", ") + std::string(command->name);
    return names;
}

int inspect_main(int argc, char** argv) {
    CLI::App app{description(), "velsora-inspect"};
    velsora::tools::set_up_tool(app, "[--library PATH] COMMAND ARGS...");
    app.footer(FOOTER);
    std::string library = velsora::tools::library_beside_program();
    app.add_option("--library", library,
                   "the library to read variants from (default: " VELSORA_LIBDIR_FROM_BINDIR
                   "/" VELSORA_LIBRARY_NAME " beside this program), before or after the command")
        ->type_name("PATH")
        ->group("Global options");
    // Options of the tool may follow the command's name.
    app.fallthrough();

    std::vector<std::pair<CLI::App*, command_runner>> commands;
    for (const inspect_command* command : COMMANDS) {
        CLI::App* sub = app.add_subcommand(command->name, command->summary)->group("Commands");
        velsora::tools::set_usage(*sub, command->usage);
        commands.emplace_back(sub, command->declare(*sub));
    }
    // help COMMAND: each command is a word of its own below help.
    CLI::App* help = app.add_subcommand("help", "this help, or with a COMMAND its help")->group("Commands");
    velsora::tools::set_usage(*help, "[COMMAND]");
    std::vector<std::pair<CLI::App*, const CLI::App*>> topics;
    for (const auto& [sub, run] : commands)
        topics.emplace_back(help->add_subcommand(sub->get_name(), sub->get_description()), sub);

    if (!velsora::tools::parse_command_line(app, argc, argv))
        return velsora::tools::finish_output(velsora::tools::EXIT_OK);
    for (const auto& [sub, run] : commands) {
        if (sub->parsed()) return velsora::tools::finish_output(run(library));
    }
    if (help->parsed()) {
        const CLI::App* asked = &app;
        for (const auto& [topic, command] : topics) asked = topic->parsed() ? command : asked;
        std::cout << velsora::tools::help_text(*asked);
        return velsora::tools::finish_output(velsora::tools::EXIT_OK);
    }
    velsora::tools::usage_error(app, "name a command: " + command_names());
}

}  // namespace

int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-inspect");
    return velsora::tools::run_tool(inspect_main, argc, argv);
}
