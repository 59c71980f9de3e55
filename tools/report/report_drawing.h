// SPDX-License-Identifier: Apache-2.0
// How a report reaches the script that draws the page: the
// Python interpreter that has matplotlib, the script installed beside the
// program, and a run of it with an argument vector (no shell).
#pragma once

#include <string>
#include <vector>

namespace velsora::tools {

/* Where the report's script of that file name lies: ../share/velsora-inspect/report/ beside the running
   program. */
std::string report_script(const std::string& name);

/* The first python3 on PATH (absolute entries only) that can import matplotlib, or empty. */
std::string python_with_matplotlib();

/**
 * struct run_result - how a program ended.
 * @status:  its exit status, when it exited
 * @failure: empty when it exited; else why it did not ("cannot start ...", "killed by signal 9")
 */
struct run_result {
    int status = 0;
    std::string failure;
};

/* Runs argv[0] (a path) with the arguments and waits for it; `quiet` sends its output to /dev/null. */
run_result run_program(const std::vector<std::string>& argv, bool quiet = false);

}  // namespace velsora::tools
