// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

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

/* The temporary file being written, which SIGINT or SIGTERM removes before the tool ends as the
   signal ends it; only the writer and the handler touch them. */
char pending_path[PATH_MAX];
volatile std::sig_atomic_t pending = 0;
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM};

extern "C" void remove_pending_and_end(int signal) {
    if (pending != 0) unlink(pending_path);
    // SA_RESETHAND has put back the default action: the signal ends the tool once the handler returns.
    raise(signal);
}

/*
 * A temporary file made beside a target, from its name pattern: while it
 * lives, SIGINT and SIGTERM (unless they are ignored) remove the file, then end
 * the tool as the signal does.  The signals wait while the file is made, so it
 * is never left unnamed to the handler.
 */
class temporary_file {
public:
    explicit temporary_file(const std::string& pattern) {
        if (pattern.size() >= sizeof pending_path) {
            error_ = ENAMETOOLONG;
            return;
        }
        struct sigaction action {};
        action.sa_handler = remove_pending_and_end;
        action.sa_flags = SA_RESETHAND;
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : ENDING_SIGNALS) sigaddset(&ending, signal);
        action.sa_mask = ending;
        sigset_t before;
        sigprocmask(SIG_BLOCK, &ending, &before);
        for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
            sigaction(ENDING_SIGNALS[i], nullptr, &kept_[i]);
            if (kept_[i].sa_handler != SIG_IGN) sigaction(ENDING_SIGNALS[i], &action, nullptr);
        }
        std::memcpy(pending_path, pattern.c_str(), pattern.size() + 1);
        descriptor_ = mkstemp(pending_path);
        error_ = descriptor_ < 0 ? errno : 0;
        pending = descriptor_ >= 0;
        sigprocmask(SIG_SETMASK, &before, nullptr);
    }
    ~temporary_file() {
        pending = 0;
        for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i)
            sigaction(ENDING_SIGNALS[i], &kept_[i], nullptr);
    }
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;

    int descriptor() const { return descriptor_; }
    /* errno of the making, or 0. */
    int error() const { return error_; }
    const char* path() const { return pending_path; }
    /* The file is renamed into place or removed: a signal has nothing left to remove. */
    void settled() { pending = 0; }

private:
    int descriptor_ = -1;
    int error_ = 0;
    struct sigaction kept_[std::size(ENDING_SIGNALS)]{};
};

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

/* A regular file or a new one: a temporary file beside it, synced, renamed over it. */
void replace_file(const std::string& path, const std::string& target, std::string_view bytes) {
    struct stat old {};
    const bool existing = stat(target.c_str(), &old) == 0;
    const std::size_t slash = target.rfind('/');
    // A short name of its own, so that a long target name still leaves room for it.
    temporary_file temporary((slash == std::string::npos ? "" : target.substr(0, slash + 1)) +
                             ".velsora-XXXXXX");
    const int descriptor = temporary.descriptor();
    if (descriptor < 0) refuse(path, std::strerror(temporary.error()));
    int error = fchmod(descriptor, existing ? old.st_mode & 07777 : 0666 & ~current_umask()) != 0 ? errno : 0;
    // Root rewriting another's file keeps its owner; anyone else cannot give a file away, and need not.
    if (error == 0 && existing && (old.st_uid != geteuid() || old.st_gid != getegid()) &&
        fchown(descriptor, old.st_uid, old.st_gid) != 0 && errno != EPERM)
        error = errno;
    if (error == 0) error = write_all(descriptor, bytes);
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.path(), target.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.path());
    temporary.settled();
    if (error != 0) refuse(path, std::strerror(error));
    // The rename is lasting once the folder is synced; the file is whole either way.
    const int folder = open(slash == std::string::npos ? "." : target.substr(0, slash + 1).c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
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

}  // namespace velsora::tools
