// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/lib/temporary_files.h"

namespace velsora::tools {

namespace {

/* Symbolic links followed before the chain counts as a loop, as the kernel does. */
constexpr int MOST_LINKS = 40;

[[noreturn]] void refuse(const std::string& path, const std::string& reason) {
    throw file_error("write", path, reason);
}

/* 0 when every byte went out, else the errno of the write that failed. */
int write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(descriptor, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

/* The file that a write to `path` replaces: the end of its chain of symbolic
   links, which need not exist yet. */
std::string link_target(const std::string& path) {
    std::string target = path;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (lstat(target.c_str(), &status) != 0) {
            if (errno == ENOENT) return target;
            refuse(path, std::strerror(errno));
        }
        if (!S_ISLNK(status.st_mode)) return target;
        if (links == MOST_LINKS) refuse(path, std::strerror(ELOOP));
        std::vector<char> text(PATH_MAX);
        const ssize_t length = readlink(target.c_str(), text.data(), text.size());
        if (length < 0) refuse(path, std::strerror(errno));
        const std::string next(text.data(), static_cast<std::size_t>(length));
        const std::size_t slash = target.rfind('/');
        target =
            next.starts_with('/') || slash == std::string::npos ? next : target.substr(0, slash + 1) + next;
    }
}

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

/* A character device or a FIFO: written as it stands. */
void write_in_place(const std::string& path, std::string_view bytes) {
    // O_NONBLOCK: a FIFO that no program reads fails at once instead of waiting.
    const int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        refuse(path, errno == ENXIO ? "it is a FIFO that no program reads" : std::strerror(errno));
    const int flags = fcntl(descriptor, F_GETFL);
    int error = flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ? errno : 0;
    if (error == 0) error = write_all(descriptor, bytes);
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) refuse(path, std::strerror(error));
}

void remove_temporary(const std::string& temporary) {
    unlink(temporary.c_str());
    settle_temporary(temporary);
}

/* A new file beside the target, holding the bytes and synced, with the mode and owner of the target;
   the path of the temporary file, or the errno of the step that failed (nothing then left behind). */
int write_beside(const std::string& target, std::string_view bytes, std::string& temporary) {
    struct stat old {};
    const bool existing = stat(target.c_str(), &old) == 0;
    const std::size_t slash = target.rfind('/');
    // A short name of its own, so that a long target name still leaves room for it.
    temporary = (slash == std::string::npos ? "" : target.substr(0, slash + 1)) + ".velsora-XXXXXX";
    const int descriptor = make_temporary(temporary);
    if (descriptor < 0) return errno;
    int error = fchmod(descriptor, existing ? old.st_mode & 07777 : 0666 & ~current_umask()) != 0 ? errno : 0;
    // Root rewriting another's file keeps its owner; anyone else cannot give a file away, and need not.
    if (error == 0 && existing && (old.st_uid != geteuid() || old.st_gid != getegid()) &&
        fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM)
        error = errno;
    if (error == 0) error = write_all(descriptor, bytes);
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) remove_temporary(temporary);
    return error;
}

/* The rename is lasting once the folder is synced; the file is whole either way. */
void sync_folder_of(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const int folder = open(slash == std::string::npos ? "." : target.substr(0, slash + 1).c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

/* A regular file or a new one: a temporary file beside it, synced, renamed over it. */
void replace_file(const std::string& path, const std::string& target, std::string_view bytes) {
    std::string temporary;
    int error = write_beside(target, bytes, temporary);
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        remove_temporary(temporary);
    }
    settle_temporary(temporary);
    if (error != 0) refuse(path, std::strerror(error));
    sync_folder_of(target);
}

/* The file a write to the path replaces; refused unless it is a regular file or none is there yet. */
std::string replaceable_target(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) refuse(path, std::strerror(errno));
    } else if (!S_ISREG(status.st_mode)) {
        refuse(path, "it is " + file_kind(status.st_mode) + ", which a tool does not replace");
    }
    return link_target(path);
}

}  // namespace

void write_whole_file(const std::string& path, std::string_view bytes) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) refuse(path, std::strerror(errno));
        return replace_file(path, link_target(path), bytes);
    }
    if (S_ISREG(status.st_mode)) return replace_file(path, link_target(path), bytes);
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) return write_in_place(path, bytes);
    refuse(path, "it is " + file_kind(status.st_mode) + ", which a tool does not replace");
}

staged_file::staged_file(const std::string& path, std::string_view bytes)
    : path_(path), target_(replaceable_target(path)) {
    const int error = write_beside(target_, bytes, temporary_);
    if (error != 0) refuse(path, std::strerror(error));
}

staged_file::staged_file(staged_file&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {
    other.temporary_.clear();
}

staged_file::~staged_file() {
    if (!temporary_.empty()) remove_temporary(temporary_);
}

void staged_file::put_in_place() {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) refuse(path_, std::strerror(errno));
    settle_temporary(temporary_);
    temporary_.clear();
    sync_folder_of(target_);
}

}  // namespace velsora::tools
