// velsora-inspect report: one self-contained HTML page of plots and tables of
// every variant, drawn as inline SVG.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/inspect_args.h"
#include "tools/report_page.h"
#include "tools/tool_common.h"

namespace velsora::tools {

namespace {

constexpr char USAGE[] =
    "usage: velsora-inspect report --out DIR\n"
    "\n"
    "Writes DIR/velsora-report.html: one self-contained page (inline SVG, no script,\n"
    "nothing fetched) that shows, for each of the six variants of the built library,\n"
    "the tone curves, every shading-mesh plane as a heat map with its colour scale and\n"
    "minimum, maximum and mean, the exposure table (row exposure on a log axis, gain\n"
    "and line count), the colour matrices and the conversion entries; above them the\n"
    "four tone shapes overlaid, and which sections differ between which variants.\n"
    "DIR is made when it does not exist.\n"
    "\n"
    "example (then open report/velsora-report.html in a browser):\n"
    "  velsora-inspect report --out report\n";

int run(const std::string& library, std::vector<std::string>& args) {
    const std::string out = take_value(report_command, args, "--out");
    if (out.empty()) command_error(report_command, "give the output directory with --out DIR");
    if (!args.empty()) command_error(report_command, "unexpected argument '" + args.front() + "'");

    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) fail("cannot make the output directory '" + out + "': " + error.message());
    const std::string path = (std::filesystem::path(out) / "velsora-report.html").string();
    std::ofstream page(path, std::ios::trunc);
    if (!page) fail("cannot write '" + path + "': " + std::strerror(errno));

    page << report_page(library, library_blocks(library));
    page.close();
    if (!page) fail("cannot write '" + path + "'");
    std::cout << path << "\n";
    return 0;
}

}  // namespace

const inspect_command report_command{"report", USAGE, &run};

}  // namespace velsora::tools
