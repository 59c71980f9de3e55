// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/capture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/calibrate/raw_capture.h"
#include "tools/lib/input_file.h"

namespace velsora::calibrate {

namespace {

// Opens a capture by path and reads it at any offset, turning each failure into a capture_error
// that names the path. Kind and size are checked twice, by path before the open and on the
// descriptor after it, because the path may name another file by then. The object owns the
// descriptor from the constructor to the destructor. Reads use pread, so they share no file
// position and can come in any order.
[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
    throw capture_error("cannot read '" + path + "': " + reason);
}

void expect_regular(const std::string& path, const struct stat& status, std::size_t limit) {
    if (!S_ISREG(status.st_mode))
        refuse(path, "it is " + tools::file_kind(status.st_mode) + ", not a regular file");
    // A file of exactly the limit is still accepted.
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        refuse(path, "it holds more than " + std::to_string(limit) + " bytes, more than a capture");
}

}  // namespace

capture_file::capture_file(const std::string& path, std::size_t limit) : path_(path) {
    struct stat status {};
    // stat first: opening a device or a FIFO may itself have effects or wait.
    if (stat(path.c_str(), &status) != 0) refuse(path, std::strerror(errno));
    expect_regular(path, status, limit);
    // O_NONBLOCK keeps the open from waiting if the path has become a FIFO since the stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) refuse(path, std::strerror(errno));
    if (fstat(descriptor_, &status) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(descriptor_);
        refuse(path, std::strerror(error));
    }
    try {
        expect_regular(path, status, limit);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the descriptor is
        // closed here.
        close(descriptor_);
        throw;
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

capture_file::~capture_file() {
    close(descriptor_);
}

std::size_t capture_file::read_at(std::uint64_t offset, void* into, std::size_t count) const {
    std::size_t got = 0;
    // The size seen at the open bounds every read: a file that grows meanwhile is read as it was.
    while (got < count && offset + got < size_) {
        // With a size of 100, an offset of 90 and a count of 20 this asks for 10 bytes. An offset
        // at or past the end never enters the loop and gives 0.
        const std::size_t want = std::min<std::uint64_t>(count - got, size_ - offset - got);
        const ssize_t n =
            pread(descriptor_, static_cast<char*>(into) + got, want, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) refuse(path_, std::strerror(errno));
        // The file has shrunk since the open; the caller gets the shorter count.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

}  // namespace velsora::calibrate
