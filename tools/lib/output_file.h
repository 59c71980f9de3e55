// SPDX-License-Identifier: Apache-2.0
// Writing an output file of a tool so that a failure loses nothing: a regular
// file (or a new one) is written beside itself, synced and renamed into place.
#pragma once

#include <string>
#include <string_view>

#include "tools/lib/input_file.h"

namespace velsora::tools {

/*
 * Makes the file at `path` hold `bytes`.  A regular file, or a path where none is yet, gets a new file
 * written in its folder, synced to the disk and renamed over it: readers see the old file or the new one,
 * never a part.  The new file keeps an existing file's mode and owner (a new one gets the mode the umask
 * leaves of 0666).  A symbolic link is written through: its target is replaced, the link stays.  A character
 * device or a FIFO is written in place (/dev/null, a pipe), a FIFO only while a
 * program reads it; a directory, a block device or a socket is refused.
 *
 * Throws file_error with the reason; the old file is then whole and no
 * temporary file is left behind.  SIGINT or SIGTERM while the new file is
 * written, or while a staged_file waits, removes it too, and then ends the
 * tool as the signal does (status 130 or 143 in a shell).
 */
void write_whole_file(const std::string& path, std::string_view bytes);

/*
 * A new text for a regular file (or a path where none is yet), written and
 * synced beside it but not yet in place, so that a tool can write a set of
 * files wholly or not at all: put_in_place() renames it over the file; a
 * staged file destroyed before that is removed.  Either throws file_error
 * naming the path.
 */
class staged_file {
public:
    staged_file(const std::string& path, std::string_view bytes);
    staged_file(staged_file&& other) noexcept;
    staged_file(const staged_file&) = delete;
    staged_file& operator=(const staged_file&) = delete;
    staged_file& operator=(staged_file&&) = delete;
    ~staged_file();
    void put_in_place();

private:
    std::string path_;
    std::string target_;
    std::string temporary_;
};

}  // namespace velsora::tools
