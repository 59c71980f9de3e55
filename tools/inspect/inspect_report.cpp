// SPDX-License-Identifier: Apache-2.0
// velsora-inspect report: the command line of the blocks' report, which
// tools/report/ draws.
#include <chrono>
#include <iostream>
#include <memory>

#include "tools/inspect/inspect_command.h"
#include "tools/lib/command_line.h"
#include "tools/report/block_report.h"

namespace velsora::tools {

namespace {

// Declares the options of the report command and, when the command is run, passes them to
// write_report and prints its result on standard output. The tool calls declare at each start,
// before parsing; CLI11 then stores the parsed values through the references it was given, and the
// returned runner reads them. The options therefore live in shared objects that outlast declare.
constexpr char DETAILS[] =
    "Writes DIR/velsora-report.html: one self-contained page (inline SVG, no script,\n"
    "nothing fetched) for comparing the variants of the built library.  A table of\n"
    "contents links every part.  Compared: which sections differ between which blocks,\n"
    "the tone shapes and each block's tone differences, the exposure tables on one plot\n"
    "and each block's exposure differences, shading-mesh difference maps against the\n"
    "default and against the nearest variant, the colour matrices side by side with\n"
    "their row sums.  Then every block on its own: tone curves, exposure\n"
    "table, shading meshes, colour tables, falloff curves, kernels, level sets and\n"
    "step curves.  Hovering a mesh or matrix cell or a point of a curve shows its\n"
    "exact value.\n"
    "\n"
    "A capture (--file, one block or a whole 42368-byte host record) is shown beside\n"
    "the variants, with its nearest variant and the fields where it differs, and is\n"
    "compared with that variant in every view; captures are drawn dashed, in a colour\n"
    "of their own, over the variants.  The tone and exposure differences plot each\n"
    "block minus its reference: --reference default or nearest (the nearest other\n"
    "variant); without it a capture is compared with its nearest variant and a\n"
    "variant with the default.\n"
    "\n"
    "Values a plot cannot place (NaN or infinity of any float width, all-zero tables,\n"
    "rows of zero exposure on a log scale) are named in a note on their view.\n"
    "\n"
    "DIR is made when it does not exist; the page is written as pack writes its\n"
    "block (a new file renamed over the old one).  The plots are drawn by the first python3 on\n"
    "PATH that has matplotlib (Debian: python3-matplotlib), run isolated (python3 -I: nothing\n"
    "of the current directory, the user's site folder or PYTHON* variables) and ended with\n"
    "its children after --time-limit seconds, or when the tool gets SIGINT, SIGTERM or SIGHUP\n"
    "(the tool then removes its scratch folder and ends as that signal).\n"
    "\n"
    "examples (then open report/velsora-report.html in a browser):\n"
    "  velsora-inspect report --out report\n"
    "  velsora-inspect report --out report --file capture.bin\n";

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    auto options = std::make_shared<report_options>();
    command.add_option("--out", options->out, "the directory to write the page into")
        ->type_name("DIR")
        ->required();
    // allow_extra_args(false) makes each --file take one value, where a vector option would
    // otherwise go on to take the words after it. Two captures need two flags: --file a --file b
    // gives {a, b}, in that order.
    command.add_option("--file", options->captures, "a capture to show beside the variants (repeatable)")
        ->type_name("F")
        ->allow_extra_args(false);
    // Another word is refused while parsing. Without the option the string stays empty, which is a
    // third choice and not the same as "default".
    command.add_option("--reference", options->reference, "what the difference curves compare a block with")
        ->type_name("R")
        ->check(CLI::IsMember({"default", "nearest"}));
    // A double, so that fractions of a second can be given. It starts at DRAWING_TIME_LIMIT, which
    // stands when the option is absent; the 300 in the help text is a literal and does not follow
    // that constant.
    auto seconds = std::make_shared<double>(std::chrono::duration<double>(DRAWING_TIME_LIMIT).count());
    command.add_option("--time-limit", *seconds, "how long the drawing may take, in seconds (default: 300)")
        ->type_name("S")
        ->check(CLI::PositiveNumber);
    return [options, seconds](const std::string& library) {
        // --library may also follow the command's name, so its value is known when the runner is
        // called but not yet in declare.
        options->library = library;
        // The cast drops what is below a millisecond: 1.5 becomes 1500 ms and 0.0019 becomes 1 ms.
        options->time_limit = std::chrono::milliseconds(static_cast<long long>(*seconds * 1000.0));
        std::cout << write_report(*options) << "\n";
        return 0;
    };
}

}  // namespace

// The usage string is written by hand, so an option added or renamed in declare has to be changed
// here too.
const inspect_command report_command{"report", "an HTML page of plots of every variant, and of captures",
                                     "--out DIR [--file F]... [--reference default|nearest] [--time-limit S]",
                                     &declare};

}  // namespace velsora::tools
