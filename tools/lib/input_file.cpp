// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "tools/lib/text_excerpt.h"

namespace velsora::tools {

namespace fs = std::filesystem;

namespace {

/* An open file descriptor, closed however the reading ends. */
struct descriptor {
    // Takes over the result of open, including the negative number of a failed one.
    explicit descriptor(int opened) : number(opened) {}
    ~descriptor() {
        if (number >= 0) close(number);
    }
    // A copy would close the same number twice, and by the second time it could belong to another
    // open file.
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;

    int number;
};

}  // namespace

file_error::file_error(const std::string& action, const std::string& path, const std::string& reason,
                       int code)
    : tool_error("cannot " + action + " '" + path + "': " + reason), reason_(reason), code_(code) {}

// The symbolic link case needs a mode from lstat; stat follows links and reports their target.
std::string file_kind(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// Checks type and size by path, opens the file, then checks the type again on the descriptor and
// the size as bytes arrive. Every failure is thrown as a file_error, with the errno as its code
// when a system call failed and 0 otherwise.
std::string read_regular_file(const fs::path& path, std::size_t limit) {
    auto refuse = [&](const std::string& reason) { return file_error("read", path.string(), reason); };
    auto refuse_with_errno = [&] {
        // Saved first, because building the path string or the message may overwrite errno.
        const int error = errno;
        return file_error("read", path.string(), std::strerror(error), error);
    };
    auto refuse_kind = [&](mode_t mode) {
        return refuse("it is " + file_kind(mode) + ", not a regular file");
    };
    auto refuse_size = [&] { return refuse("it holds more than " + std::to_string(limit) + " bytes"); };

    struct stat status {};
    // stat first: opening a device or a FIFO may itself have effects or wait.
    if (stat(path.c_str(), &status) != 0) throw refuse_with_errno();
    if (!S_ISREG(status.st_mode)) throw refuse_kind(status.st_mode);
    if (static_cast<std::uintmax_t>(status.st_size) > limit) throw refuse_size();
    // O_NONBLOCK: should a FIFO take the file's place meanwhile, the open does not wait for a writer.
    const descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.number < 0) throw refuse_with_errno();
    // The path may name another file by now; fstat describes the one actually opened.
    if (fstat(file.number, &status) != 0) throw refuse_with_errno();
    if (!S_ISREG(status.st_mode)) throw refuse_kind(status.st_mode);
    // Room for one byte past the size, so that a file that grows meanwhile is caught too.
    std::string bytes(std::min<std::uintmax_t>(limit, status.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // Growth stops at limit + 1, the one extra byte that reveals an oversized file: with a
        // limit of 100 and a size of 60, the buffer goes from 61 to 101 bytes. Since got is at
        // most limit here, the buffer always grows, so read is never asked for 0 bytes, whose
        // result would look like the end of the file.
        if (got == bytes.size()) bytes.resize(std::min(limit + 1, 2 * bytes.size()));
        const ssize_t n = read(file.number, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw refuse_with_errno();
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got > limit) throw refuse_size();
    }
    bytes.resize(got);
    return bytes;
}

fs::path resolved_inside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    if (error) throw file_error("read", path.string(), error.message(), error.value());
    // Compares whole path components, so /a/sheets2 is not taken to be inside /a/sheets as a
    // string prefix test would have it. The folder itself passes. A trailing slash on folder would
    // add an empty last component and break the match.
    const auto inside = std::mismatch(folder.begin(), folder.end(), resolved.begin(), resolved.end()).first;
    if (inside != folder.end())
        throw file_error("read", path.string(),
                         "it leads outside " + folder.string() + ", to " + excerpt(resolved.string()));
    return resolved;
}

}  // namespace velsora::tools
