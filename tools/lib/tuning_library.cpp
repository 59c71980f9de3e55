// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/tuning_library.h"

#include <unistd.h>

#include <vector>

namespace velsora::tools {

// Locates the library from the running program's own path, read through /proc/self/exe, and falls
// back to the working directory when that link cannot be read.
std::string program_directory() {
    std::vector<char> path(4096);
    // readlink adds no terminating zero, so the returned length bounds the string.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    const std::string program = length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

std::string library_beside_program() {
    return program_directory() + "/" VELSORA_LIBDIR_FROM_BINDIR "/" VELSORA_LIBRARY_NAME;
}

void* open_library(const std::string& path) {
    // RTLD_NOW makes an unresolved function fail here, not at its first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw tool_error(std::string("cannot load the library: ") + dlerror());
    return library;
}

}  // namespace velsora::tools
