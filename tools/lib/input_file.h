// SPDX-License-Identifier: Apache-2.0
// Reading the files a tool is given: a regular file only (a FIFO, a device or
// a directory is refused before anything waits on it), of a bounded size, and
// for a sheet's bases and tables a path that stays inside the sheets folder.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "tools/lib/tool_error.h"

namespace velsora::tools {

/* A tuning sheet or table file holds a few tens of kilobytes; one of more than
   this many bytes is not one. */
inline constexpr std::size_t SHEET_FILE_LIMIT = 4 << 20;

/* A file that cannot be read or written; what() is "cannot read 'PATH': REASON"
   (or write), reason() the part after the path, code() its errno or 0; a
   tool_error, so a tool that does not catch it ends with EXIT_BAD_INPUT. */
class file_error : public tool_error {
public:
    file_error(const std::string& action, const std::string& path, const std::string& reason, int code = 0);
    const std::string& reason() const { return reason_; }
    int code() const { return code_; }

private:
    std::string reason_;
    int code_;
};

/* "a directory", "a FIFO", "a character device", ... for a stat mode. */
std::string file_kind(mode_t mode);

/* The bytes of the regular file at `path`, at most `limit` of them. */
std::string read_regular_file(const std::filesystem::path& path, std::size_t limit);

/* The path with every symbolic link resolved, when it lies inside `folder` (a
   resolved path); refused with the reason, the place it leads to named. */
std::filesystem::path resolved_inside(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace velsora::tools
