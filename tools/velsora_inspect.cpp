// velsora-inspect: the tuning blocks by field name.  Shows, compares and
// identifies blocks read from the built library or from a file, checks them
// against the property table, exports them as JSON and draws a report of
// every variant.
#include <iostream>
#include <string>
#include <vector>

#include "tools/inspect_args.h"
#include "tools/tool_common.h"

namespace {

using velsora::tools::inspect_command;

// main searches this table by name. A new command needs an entry here, and its name also belongs
// in USAGE and in the two error messages of main that list the commands.
constexpr const inspect_command* COMMANDS[] = {
    &velsora::tools::show_command, &velsora::tools::diff_command,   &velsora::tools::identify_command,
    &velsora::tools::json_command, &velsora::tools::report_command, &velsora::tools::check_command,
};

constexpr char USAGE[] =
    "usage: velsora-inspect [--library PATH] COMMAND ARGS...\n"
    "\n"
    "The 38968-byte tuning blocks by field name.  A block is a variant (default,\n"
    "kestrimond, wendora, fenwo, pelta, dask) read from the built library with the\n"
    "variant's device set, or --file FILE: one block, or a whole 42368-byte host record.\n"
    "\n"
    "  show VARIANT|--file FILE [NAME...]   fields by name with their values\n"
    "  diff A B [--summary]                 every field where two blocks differ\n"
    "  identify --file FILE                 which variant the bytes are, or the nearest\n"
    "  json VARIANT|--file FILE             all fields as one JSON document\n"
    "  report --out DIR                     an HTML page of plots of every variant\n"
    "  check VARIANT|--file FILE            every property of the tuning data the block breaks\n"
    "\n"
    "  --library PATH  the library to read variants from (default: ../lib/" VELSORA_LIBRARY_NAME
    " beside this program)\n"
    "\n"
    "velsora-inspect COMMAND --help tells more.  Errors end with exit status 2.\n";

}  // namespace

int main(int argc, char** argv) {
    velsora::tools::set_program_name("velsora-inspect");
    std::vector<std::string> args(argv + 1, argv + argc);
    // Asking for help succeeds, while a call without arguments prints the same text but ends with
    // the usage status.
    if (args.empty() || args.front() == "--help" || args.front() == "-h") {
        std::cout << USAGE;
        return args.empty() ? velsora::tools::EXIT_USAGE : 0;
    }
    std::string library = velsora::tools::library_beside_program();
    // Recognised only as the first argument, ahead of the command; anywhere later it is left to
    // the command. Removing the flag and its value brings the command to the front.
    if (args.front() == "--library") {
        if (args.size() < 2) velsora::tools::fail("--library needs a value");
        library = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    // Checked a second time because "--library PATH" alone leaves nothing behind.
    if (args.empty()) velsora::tools::fail("name a command: show, diff, identify, json, report or check");
    for (const inspect_command* command : COMMANDS) {
        if (args.front() != command->name) continue;
        // The command's own name is dropped, so run receives only the arguments after it.
        args.erase(args.begin());
        // Handled before run, so a command's help needs neither a library nor valid arguments.
        if (velsora::tools::take_flag(args, "--help") || velsora::tools::take_flag(args, "-h")) {
            std::cout << command->usage;
            return 0;
        }
        return command->run(library, args);
    }
    // Reached only when no name matched; fail ends the process, so main needs no return here.
    velsora::tools::fail("unknown command '" + args.front() +
                         "'; the commands are show, diff, identify, json, report, check");
}
