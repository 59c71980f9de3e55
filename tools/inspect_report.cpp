// velsora-inspect report: one self-contained HTML page of plots and tables of
// every variant, drawn as inline SVG.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tools/command_line.h"
#include "tools/inspect_command.h"
#include "tools/report_page.h"
#include "tools/tool_common.h"

namespace velsora::tools {

namespace {

// Printed below the option list as the command's footer. It promises what report_page draws, so
// the two have to change together.
constexpr char DETAILS[] =
    "Writes DIR/velsora-report.html: one self-contained page (inline SVG, no script,\n"
    "nothing fetched) that shows, for each of the six variants of the built library,\n"
    "the tone curves, every shading-mesh plane as a heat map with its colour scale and\n"
    "minimum, maximum and mean, the exposure table (row exposure on a log axis, gain\n"
    "and line count), the colour matrices and the conversion entries; above them the\n"
    "four tone shapes overlaid, and which sections differ between which variants.\n"
    "DIR is made when it does not exist.\n"
    "\n"
    "example (then open report/velsora-report.html in a browser):\n"
    "  velsora-inspect report --out report";

/* Writes the page into the directory out; capture_files are blocks to show beside the variants. */
int write_report(const std::string& library, const std::string& out,
                 const std::vector<std::string>& capture_files) {
    // Refused first, so that a rejected call leaves neither a new directory nor an emptied page
    // behind.
    if (!capture_files.empty()) fail("report: the page does not show captures yet; --file is not drawn");
    std::error_code error;
    // An existing directory is not an error here, so a second run into the same place goes through
    // and replaces the page.
    std::filesystem::create_directories(out, error);
    if (error) fail("cannot make the output directory '" + out + "': " + error.message());
    const std::string path = (std::filesystem::path(out) / "velsora-report.html").string();
    std::ofstream page(path, std::ios::trunc);
    if (!page) fail("cannot write '" + path + "': " + std::strerror(errno));

    page << report_page(library, library_blocks(library));
    // The stream buffers its output, so a full disk may show only when close flushes the rest; the
    // check has to come after it.
    page.close();
    if (!page) fail("cannot write '" + path + "'");
    std::cout << path << "\n";
    return 0;
}

struct report_line {
    std::string out;
    std::vector<std::string> capture_files;
};

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    // CLI11 keeps references to these members and fills them when the line is parsed, after
    // declare has returned. They therefore live on the heap, and the returned runner shares their
    // ownership.
    auto line = std::make_shared<report_line>();
    command.add_option("--out", line->out, "the directory to write the page into")
        ->type_name("DIR")
        ->required();
    // Each --file takes one value; without the limit an option that fills a vector would also take
    // the words after it.
    command.add_option("--file", line->capture_files, "a capture to show beside the variants (repeatable)")
        ->type_name("F")
        ->allow_extra_args(false);
    // The members are read when the runner is called, not here, where they are still empty.
    return
        [line](const std::string& library) { return write_report(library, line->out, line->capture_files); };
}

}  // namespace

const inspect_command report_command{"report", "an HTML page of plots of every variant",
                                     "--out DIR [--file F]...", &declare};

}  // namespace velsora::tools
