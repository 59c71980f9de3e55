// SPDX-License-Identifier: Apache-2.0
// velsora-inspect report: exports every block as JSON and has the report's
// script draw them, with matplotlib, into one self-contained HTML page.
#include "tools/inspect/inspect_report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "tools/inspect/inspect_command.h"
#include "tools/inspect/report_drawing.h"
#include "tools/lib/command_line.h"
#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/tool_common.h"

namespace velsora::tools {

namespace {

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
    "PATH that has matplotlib (Debian: python3-matplotlib).\n"
    "\n"
    "examples (then open report/velsora-report.html in a browser):\n"
    "  velsora-inspect report --out report\n"
    "  velsora-inspect report --out report --file capture.bin\n";

/* The page as drawn; the bound only keeps a runaway drawing from filling memory. */
constexpr std::size_t MOST_PAGE_BYTES = std::size_t(1) << 30;

/* The block's JSON export in the file; an error message, or empty. */
std::string export_block(const tuning_bytes& block, const std::string& path) {
    std::ofstream file(path, std::ios::trunc);
    write_json(file, block);
    file.close();
    return file ? "" : "cannot write the export of " + block.label + " to '" + path + "'";
}

command_runner declare(CLI::App& command) {
    command.footer(DETAILS);
    auto options = std::make_shared<report_options>();
    command.add_option("--out", options->out, "the directory to write the page into")
        ->type_name("DIR")
        ->required();
    command.add_option("--file", options->captures, "a capture to show beside the variants (repeatable)")
        ->type_name("F")
        ->allow_extra_args(false);
    command.add_option("--reference", options->reference, "what the difference curves compare a block with")
        ->type_name("R")
        ->check(CLI::IsMember({"default", "nearest"}));
    return [options](const std::string& library) {
        options->library = library;
        write_report(*options);
        return 0;
    };
}

}  // namespace

void write_report(const report_options& options) {
    const std::vector<tuning_bytes> variants = library_blocks(options.library);
    std::vector<tuning_bytes> captures;
    for (const std::string& file : options.captures) captures.push_back(file_block(file));
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error) fail("cannot make the output directory '" + options.out + "': " + error.message());
    const std::string python = python_with_matplotlib();
    if (python.empty()) fail("the report is drawn with matplotlib, and no python3 on PATH has it");
    const std::string script = report_script();
    if (access(script.c_str(), R_OK) != 0) fail("the report's script is missing: " + script);
    const std::string page = (std::filesystem::path(options.out) / "velsora-report.html").string();
    std::string scratch = (std::filesystem::temp_directory_path(error) / "velsora-report-XXXXXX").string();
    if (error || mkdtemp(scratch.data()) == nullptr) fail("cannot make a scratch directory for the exports");

    const std::string drawn_page = scratch + "/velsora-report.html";
    std::vector<std::string> argv{python, script, "--out", drawn_page, "--library", options.library};
    if (!options.reference.empty()) argv.insert(argv.end(), {"--reference", options.reference});
    std::string failure;
    for (std::size_t i = 0; i < variants.size() && failure.empty(); ++i) {
        const std::string json = scratch + "/variant-" + std::to_string(i) + ".json";
        failure = export_block(variants[i], json);
        argv.insert(argv.end(), {"--variant", variants[i].label, json});
    }
    for (std::size_t i = 0; i < captures.size() && failure.empty(); ++i) {
        const std::string json = scratch + "/capture-" + std::to_string(i) + ".json";
        failure = export_block(captures[i], json);
        argv.insert(argv.end(), {"--capture", json});
    }
    if (failure.empty()) {
        const run_result drawn = run_program(argv);
        failure = !drawn.failure.empty() ? "drawing the report failed: " + drawn.failure
                  : drawn.status != 0    ? "drawing the report failed: " + script + " exited with status " +
                                            std::to_string(drawn.status)
                                      : "";
    }
    if (failure.empty()) {
        try {
            write_whole_file(page, read_regular_file(drawn_page, MOST_PAGE_BYTES));
        } catch (const file_error& e) {
            failure = e.what();
        }
    }
    std::filesystem::remove_all(scratch, error);
    if (!failure.empty()) fail(failure);
    std::cout << page << "\n";
}

const inspect_command report_command{"report", "an HTML page of plots of every variant, and of captures",
                                     "--out DIR [--file F]... [--reference default|nearest]", &declare};

}  // namespace velsora::tools
