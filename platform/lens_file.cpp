// SPDX-License-Identifier: Apache-2.0
#include "platform/lens_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

namespace {

// Defines fopen and fclose so that opens of one path are served from contents held in memory. The
// setters choose what the next open sees; fopen counts it, then forwards it, fails with ENOENT or
// hands out a private temporary copy, which fclose later strikes from the set of open streams. One
// mutex guards all of this state.
constexpr char LENSINFO_PATH[] = "/sys/android_camera/lensinfo";

using fopen_fn = std::FILE* (*)(const char*, const char*);
using fclose_fn = int (*)(std::FILE*);

struct lens_state {
    std::mutex mutex;
    std::optional<std::string> contents;
    bool real_file = false;
    std::set<std::FILE*> open_files;
    int opens = 0;
};

lens_state& state() {
    static lens_state instance;
    return instance;
}

// RTLD_NEXT finds the definition after this one in the search order; calling fopen by name here
// would recurse.
fopen_fn real_fopen() {
    return reinterpret_cast<fopen_fn>(dlsym(RTLD_NEXT, "fopen"));
}
fclose_fn real_fclose() {
    return reinterpret_cast<fclose_fn>(dlsym(RTLD_NEXT, "fclose"));
}

std::FILE* open_private_copy(const std::string& bytes) {
    char path[] = "/tmp/velsora-lensinfo-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot write the private lens-info file");
    }
    close(fd);
    std::FILE* file = real_fopen()(path, "r");
    // The open stream keeps the data readable once the name is gone, so no file stays in /tmp
    // after it closes.
    unlink(path);
    return file;
}

}  // namespace

extern "C" std::FILE* fopen(const char* path, const char* mode) {
    if (std::strcmp(path, LENSINFO_PATH) != 0) {
        return real_fopen()(path, mode);
    }
    lens_state& lens = state();
    std::lock_guard lock(lens.mutex);
    ++lens.opens;
    // Counted above but not entered in open_files, so open_now leaves these streams out.
    if (lens.real_file) {
        return real_fopen()(path, mode);
    }
    if (!lens.contents) {
        errno = ENOENT;
        return nullptr;
    }
    std::FILE* file = open_private_copy(*lens.contents);
    lens.open_files.insert(file);
    return file;
}

extern "C" int fclose(std::FILE* file) {
    {
        lens_state& lens = state();
        std::lock_guard lock(lens.mutex);
        // Erased before the real close: afterwards another thread's fopen could get the same
        // address, and its entry would be lost. For a stream not in the set this does nothing.
        lens.open_files.erase(file);
    }
    return real_fclose()(file);
}

namespace velsora::lens_file {

void set_contents(const std::string& bytes) {
    std::lock_guard lock(state().mutex);
    state().contents = bytes;
    state().real_file = false;
}

void remove() {
    std::lock_guard lock(state().mutex);
    state().contents.reset();
    state().real_file = false;
}

void use_real_file() {
    std::lock_guard lock(state().mutex);
    state().real_file = true;
}

int opens() {
    std::lock_guard lock(state().mutex);
    return state().opens;
}

int open_now() {
    std::lock_guard lock(state().mutex);
    return static_cast<int>(state().open_files.size());
}

void reset_counts() {
    std::lock_guard lock(state().mutex);
    state().opens = 0;
}

}  // namespace velsora::lens_file
