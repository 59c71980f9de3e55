// SPDX-License-Identifier: Apache-2.0
// What the host tools share: how they fail, where the built library lies,
// how they load it and how they write JSON strings.
#pragma once

#include <dlfcn.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velsora::tools {

/* Exit status of a tool for bad arguments and every failure to read or write. */
inline constexpr int EXIT_USAGE = 2;

/* Names the tool in its messages. */
void set_program_name(const char* name);
/* Prints "<program>: message" to stderr and exits with EXIT_USAGE. */
[[noreturn]] void fail(const std::string& message);
/* Runs a tool's main body: an exception that reaches it (out of memory among
   them) ends the tool with its message and EXIT_USAGE, never an abort; a
   write past the file-size limit fails with a message, not SIGXFSZ. */
int run_tool(int (*body)(int, char**), int argc, char** argv) noexcept;
/* Writes out standard output; the status, or EXIT_USAGE with a message when
   any of it could not be written. */
int finish_output(int status);

/* The whole file, read as read_regular_file does; failing to read it (a
   FIFO, a device or a directory among them), or a file of more than `limit`
   bytes, ends the tool. */
std::vector<unsigned char> read_file(const std::string& path, std::size_t limit);

/* The directory of the running program. */
std::string program_directory();
/* The tuning library of the build: ../lib/<library file> beside the running program. */
std::string library_beside_program();
/* dlopen as the camera stack does it; fails with dlerror's text. */
void* open_library(const std::string& path);

template <class T>
T resolve(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) fail(std::string("the library does not export ") + name);
    return reinterpret_cast<T>(symbol);
}

/* The text as a JSON string, quotes included, always valid UTF-8: a byte that
   is not part of a well-formed UTF-8 character stands as \u00XX, the character
   it is in Latin-1 (so the bytes 0x80..0xff of a lens-info file or a file name
   come out as U+0080..U+00FF). */
std::string json_string(std::string_view text);

}  // namespace velsora::tools
