// SPDX-License-Identifier: Apache-2.0
// The tuning library as the tools load it: the build's library beside the
// running program, opened with dlopen as the camera stack does, its functions
// looked up by name.
#pragma once

#include <dlfcn.h>

#include <string>

#include "tools/lib/tool_error.h"

namespace velsora::tools {

/* The directory of the running program. */
std::string program_directory();
/* The tuning library of the build: ../lib/<library file> beside the running program. */
std::string library_beside_program();
/* dlopen as the camera stack does it; throws tool_error with dlerror's text. */
void* open_library(const std::string& path);

/* The function the library exports under that name; throws tool_error when it exports none. */
template <class T>
T resolve(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) throw tool_error(std::string("the library does not export ") + name);
    return reinterpret_cast<T>(symbol);
}

}  // namespace velsora::tools
