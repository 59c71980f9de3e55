// SPDX-License-Identifier: Apache-2.0
#include "tools/report/report_page.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "tools/lib/input_file.h"
#include "tools/lib/output_file.h"
#include "tools/lib/tool_error.h"
#include "tools/report/report_drawing.h"

namespace velsora::tools {

namespace {

/* The page as drawn; the bound only keeps a runaway drawing from filling memory. */
constexpr std::size_t MOST_PAGE_BYTES = std::size_t(1) << 30;

/* Writes all of the text to the new file at `path`; throws naming the cause. */
void write_new_file(const std::string& path, const std::string& text) {
    // O_EXCL refuses a name that already exists, a symbolic link included, so each input needs a
    // name of its own within the folder.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw file_error("write", path, std::strerror(errno), errno);
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from the bytes done.
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno and is reported as EIO instead of being tried
            // forever. The cause is saved before close, which may change errno.
            const int error = written < 0 ? errno : EIO;
            close(fd);
            throw file_error("write", path, std::strerror(error), error);
        }
        done += static_cast<std::size_t>(written);
    }
    // Some file systems report a failed write only at close.
    if (close(fd) != 0) throw file_error("write", path, std::strerror(errno), errno);
}

// Takes held_signals by reference so that the caller's object outlives the scratch folder made
// here: the folder is removed on return or unwinding while the signals are still blocked.
void draw_in_scratch(const held_signals& held, const std::string& script, const std::string& page,
                     const drawing_inputs& inputs, std::chrono::milliseconds limit) {
    const std::string script_path = report_script(script);
    if (access(script_path.c_str(), R_OK) != 0)
        throw tool_error("the report's script is missing: " + script_path);
    const scratch_folder scratch;
    const std::string errors = scratch.path() + "/errors.txt";
    // A limit of 5 s also bounds each probe to 5 s, while the default of 300 s leaves it at 20 s.
    const std::string python =
        python_with_matplotlib(std::min<std::chrono::milliseconds>(limit, PROBE_TIME_LIMIT), errors);

    const std::string drawn_page = scratch.path() + "/page.html";
    std::vector<std::string> argv{python, "-I", "-B", script_path, "--out", drawn_page};
    for (std::string& argument : inputs(scratch)) argv.push_back(std::move(argument));
    // A signal that came while the inputs were written stops the work before the script is
    // started.
    held.check();
    const run_result drawn = run_program(argv, limit, errors, false);
    // Forwarded before the result is judged, so warnings of a successful drawing are shown too.
    std::cerr << drawn.errors << std::flush;
    if (drawn.how != run_result::end::exited || drawn.status != 0)
        throw tool_error("drawing the report failed: " + script + " " + what_went_wrong(drawn, limit));
    const std::string text = read_regular_file(drawn_page, MOST_PAGE_BYTES);
    // Last point at which a signal keeps the old page; one that comes later takes effect once
    // held_signals goes, after the page was written.
    held.check();
    write_whole_file(page, text);
}

}  // namespace

scratch_folder::scratch_folder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "velsora-report-XXXXXX").string();
    if (error) throw tool_error("cannot make a scratch folder: " + error.message());
    // mkdtemp replaces the X characters in place, so pattern afterwards holds the real folder
    // name.
    if (mkdtemp(pattern.data()) == nullptr) throw file_error("make", pattern, std::strerror(errno), errno);
    path_ = pattern;
}

scratch_folder::~scratch_folder() {
    std::error_code error;
    // The error_code form reports a failed removal without throwing, which matters in a destructor
    // that may run during unwinding.
    std::filesystem::remove_all(path_, error);
}

std::string scratch_folder::write(const std::string& name,
                                  const std::function<void(std::ostream&)>& write) const {
    // Collected in memory first, so a writer that throws leaves no partial file.
    std::ostringstream text;
    write(text);
    const std::string path = path_ + "/" + name;
    write_new_file(path, text.str());
    return path;
}

void draw_page(const std::string& script, const std::string& page, const drawing_inputs& inputs,
               std::chrono::milliseconds limit) {
    // Carries the signal out of the block below: it may be raised only once held_signals has
    // unblocked it.
    int stopped_by = 0;
    {
        const held_signals held;
        try {
            draw_in_scratch(held, script, page, inputs, limit);
        } catch (const interruption& e) {
            stopped_by = e.signal();
        }
    }
    if (stopped_by != 0) {
        // The scratch folder is gone: the tool ends as the signal would have ended it.
        std::signal(stopped_by, SIG_DFL);
        std::raise(stopped_by);
    }
}

}  // namespace velsora::tools
