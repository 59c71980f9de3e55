/*
 * Gives the command-line tools their shared start-up, error and output helpers. A tool sets its
 * program name first, because fail puts it before the message and then ends the process.
 * open_library also ends in fail, so its callers need no null check.
 */
#include "tools/tool_common.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace velsora::tools {

namespace {

const char* program_name = "velsora";

}  // namespace

void set_program_name(const char* name) {
    // Keeps the pointer and not a copy, so the name must outlive every later fail; a string
    // literal does.
    program_name = name;
}

void fail(const std::string& message) {
    std::cerr << program_name << ": " << message << "\n";
    std::exit(EXIT_USAGE);
}

std::string program_directory() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    // readlink adds no ending null, so its returned length bounds the string. If it fails, the
    // empty path has no slash and the result is ".".
    const std::string program = length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : "";
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

std::string library_beside_program() {
    return program_directory() + "/../lib/" VELSORA_LIBRARY_NAME;
}

void* open_library(const std::string& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) fail(std::string("cannot load the library: ") + dlerror());
    return library;
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes of 0x80 and above do not look negative and fall into the
    // control-character case.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace velsora::tools
