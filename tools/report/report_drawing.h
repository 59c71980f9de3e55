// SPDX-License-Identifier: Apache-2.0
// How a report runs the Python that draws its page: python3 in isolated mode
// (nothing from the current folder, the user's site folder or PYTHON*
// variables), in a process group of its own, within a time limit; on the
// limit, or on SIGINT, SIGTERM or SIGHUP to the tool, the whole group is ended.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tools/lib/tool_error.h"

namespace velsora::tools {

/* Where the report's script of that file name lies: ../share/velsora-inspect/report/ beside the running
   program. */
std::string report_script(const std::string& name);

/**
 * struct run_result - how a program ended.
 * @how:    exited (status holds its exit status), too_slow (ended at the time limit), killed (by the
 *          signal in status), out_of_memory (it said so on its error output)
 * @status: the exit status or the signal
 * @errors: the end of what it wrote to its error output (at most 64 KiB)
 */
struct run_result {
    enum class end { exited, too_slow, killed, out_of_memory } how = end::exited;
    int status = 0;
    std::string errors;
};

/* SIGINT, SIGTERM or SIGHUP came while a program ran; the program's group is ended. */
class interruption : public tool_error {
public:
    explicit interruption(int signal);
    int signal() const { return signal_; }

private:
    int signal_;
};

/* SIGINT, SIGTERM and SIGHUP held while the object lives, so that run_program
   takes them; one still pending when it goes ends the tool as that signal. */
class held_signals {
public:
    held_signals();
    ~held_signals();
    held_signals(const held_signals&) = delete;
    held_signals& operator=(const held_signals&) = delete;
    /* Throws interruption for a signal that came since. */
    void check() const;
};

/**
 * run_program() - run @argv (argv[0] a path) and wait for it, at most @limit.
 *
 * The program reads /dev/null; its standard output goes to /dev/null when @quiet, else to the tool's;
 * its error output to @errors_file, whose end the result keeps.  Needs held_signals.  Throws
 * interruption after ending the program's group on a signal, tool_error when it cannot start.
 */
run_result run_program(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                       const std::string& errors_file, bool quiet);

/* A python3 on PATH (absolute entries only, in their order) that imports matplotlib in isolated mode
   within @limit.  Throws, when none does, with what each one did. */
std::string python_with_matplotlib(std::chrono::milliseconds limit, const std::string& errors_file);

/* "ran out of memory", "was stopped after more than 20 s", ... of a program that did not exit 0. */
std::string what_went_wrong(const run_result& result, std::chrono::milliseconds limit);

}  // namespace velsora::tools
