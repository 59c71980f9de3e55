// SPDX-License-Identifier: Apache-2.0
// A page drawn by one of the report's scripts: the tool writes the script's
// inputs into a scratch folder, the script draws the page there with
// matplotlib, and the page is put in place as the tools write every file.
// velsora-inspect report draws the blocks this way; another tool draws its
// own page with a script of its own in tools/report/.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velsora::tools {

/* A new folder under the temporary directory, removed with all it holds when
   the object goes. */
class scratch_folder {
public:
    scratch_folder();
    ~scratch_folder();
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;

    const std::string& path() const { return path_; }
    /* Writes the file NAME in the folder with `write`; returns its path.  Throws
       file_error with the cause when it cannot be written whole. */
    std::string write(const std::string& name, const std::function<void(std::ostream&)>& write) const;

private:
    std::string path_;
};

/* Makes a script's arguments, writing its inputs into the scratch folder. */
using drawing_inputs = std::function<std::vector<std::string>(const scratch_folder&)>;

/* How long a drawing may take unless the tool is told otherwise. */
inline constexpr std::chrono::seconds DRAWING_TIME_LIMIT{300};
/* How long python3 may take to show that it has matplotlib. */
inline constexpr std::chrono::seconds PROBE_TIME_LIMIT{20};

/**
 * draw_page() - draw a page with one of the report's scripts and put it in place.
 *
 * Runs tools/report/SCRIPT (installed in ../share/velsora-inspect/report/ beside the program) as
 * `python3 -I -B SCRIPT --out DRAWN ARGUMENTS...` (-B: no bytecode written beside the installed
 * script) within @limit (the probe for matplotlib within the smaller of @limit and
 * PROBE_TIME_LIMIT), forwards what it printed to its error output, then puts the page it drew at
 * @page (made as write_whole_file makes a file; the folder of @page must exist).
 * Throws with what failed.  SIGINT, SIGTERM or SIGHUP end the script's process group, remove the
 * scratch folder and then end the tool as that signal.  The scratch folder goes either way.
 */
void draw_page(const std::string& script, const std::string& page, const drawing_inputs& inputs,
               std::chrono::milliseconds limit = DRAWING_TIME_LIMIT);

}  // namespace velsora::tools
