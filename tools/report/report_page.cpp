// SPDX-License-Identifier: Apache-2.0
#include "tools/report/report_page.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/tool_error.h"
#include "tools/report/report_drawing.h"

namespace velsora::tools {

namespace {

/* The page as drawn; the bound only keeps a runaway drawing from filling memory. */
constexpr std::size_t MOST_PAGE_BYTES = std::size_t(1) << 30;

}  // namespace

scratch_folder::scratch_folder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "velsora-report-XXXXXX").string();
    if (error) throw tool_error("cannot make a scratch folder: " + error.message());
    if (mkdtemp(pattern.data()) == nullptr) throw file_error("make", pattern, std::strerror(errno), errno);
    path_ = pattern;
}

scratch_folder::~scratch_folder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string scratch_folder::write(const std::string& name,
                                  const std::function<void(std::ostream&)>& write) const {
    const std::string path = path_ + "/" + name;
    std::ofstream file(path, std::ios::trunc);
    write(file);
    file.close();
    if (!file) throw file_error("write", path, std::strerror(errno), errno);
    return path;
}

void draw_page(const std::string& script, const std::string& page, const drawing_inputs& inputs) {
    const std::string python = python_with_matplotlib();
    if (python.empty())
        throw tool_error("the report is drawn with matplotlib, and no python3 on PATH has it");
    const std::string script_path = report_script(script);
    if (access(script_path.c_str(), R_OK) != 0)
        throw tool_error("the report's script is missing: " + script_path);

    const scratch_folder scratch;
    const std::string drawn_page = scratch.path() + "/page.html";
    std::vector<std::string> argv{python, script_path, "--out", drawn_page};
    for (std::string& argument : inputs(scratch)) argv.push_back(std::move(argument));
    const run_result drawn = run_program(argv);
    if (!drawn.failure.empty()) throw tool_error("drawing the report failed: " + drawn.failure);
    if (drawn.status != 0)
        throw tool_error("drawing the report failed: " + script_path + " exited with status " +
                         std::to_string(drawn.status));
    write_whole_file(page, read_regular_file(drawn_page, MOST_PAGE_BYTES));
}

}  // namespace velsora::tools
