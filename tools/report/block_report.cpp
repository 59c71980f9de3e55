// SPDX-License-Identifier: Apache-2.0
// The report of the tuning blocks: every block exported as JSON, drawn by
// velsora_report.py.
#include "tools/report/block_report.h"

#include <filesystem>

#include "tools/inspect/block_source.h"
#include "tools/inspect/inspect_command.h"
#include "tools/lib/tool_error.h"
#include "tools/report/report_page.h"

namespace velsora::tools {

// Reads the blocks first, the library's variants and then the capture files, so that an exception
// from either read leaves no output directory behind. It then hands draw_page a callback that
// exports each block as JSON into the scratch folder and returns the script's arguments in the
// same order: library, optional reference, variants, captures. The callback borrows the local
// vectors and the options, which outlive the call. The returned path is that of the page draw_page
// put in place.
std::string write_report(const report_options& options) {
    const std::vector<tuning_bytes> variants = library_blocks(options.library);
    std::vector<tuning_bytes> captures;
    for (const std::string& file : options.captures) captures.push_back(file_block(file));
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    if (error) throw tool_error("cannot make the output directory '" + options.out + "': " + error.message());
    const std::string page = (std::filesystem::path(options.out) / "velsora-report.html").string();

    draw_page(
        "velsora_report.py", page,
        [&](const scratch_folder& scratch) {
            std::vector<std::string> arguments{"--library", options.library};
            if (!options.reference.empty())
                arguments.insert(arguments.end(), {"--reference", options.reference});
            // The files are numbered, not named after their labels, so two variants with equal
            // labels still get variant-0.json and variant-1.json. The label travels as an argument
            // of its own.
            for (std::size_t i = 0; i < variants.size(); ++i) {
                const std::string json =
                    scratch.write("variant-" + std::to_string(i) + ".json",
                                  [&](std::ostream& out) { write_json(out, variants[i]); });
                arguments.insert(arguments.end(), {"--variant", variants[i].label, json});
            }
            for (std::size_t i = 0; i < captures.size(); ++i) {
                const std::string json =
                    scratch.write("capture-" + std::to_string(i) + ".json",
                                  [&](std::ostream& out) { write_json(out, captures[i]); });
                arguments.insert(arguments.end(), {"--capture", json});
            }
            return arguments;
        },
        options.time_limit);
    return page;
}

}  // namespace velsora::tools
