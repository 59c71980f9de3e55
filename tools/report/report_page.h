// SPDX-License-Identifier: Apache-2.0
// A page drawn by one of the report's scripts: the tool writes the script's
// inputs into a scratch folder, the script draws the page there with
// matplotlib, and the page is put in place as the tools write every file.
// velsora-inspect report draws the blocks this way; another tool draws its
// own page with a script of its own in tools/report/.
#pragma once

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

/* Runs tools/report/SCRIPT (installed in ../share/velsora-inspect/report/ beside
   the program) as `SCRIPT --out DRAWN ARGUMENTS...`, then puts the page it drew
   at `page` (made as write_whole_file makes a file; the folder of `page` must
   exist).  Throws with what failed; the scratch folder is removed either way. */
void draw_page(const std::string& script, const std::string& page, const drawing_inputs& inputs);

}  // namespace velsora::tools
