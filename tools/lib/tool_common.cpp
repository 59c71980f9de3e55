#include "tools/lib/tool_common.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace velsora::tools {

namespace {

const char* program_name = "velsora";

}  // namespace

void set_program_name(const char* name) {
    program_name = name;
}

void fail(const std::string& message) {
    std::cerr << program_name << ": " << message << "\n";
    std::exit(EXIT_USAGE);
}

int finish_output(int status) {
    // std::cout has no buffer of its own: it writes through stdout.
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::cout && !std::ferror(stdout)) return status;
    // The write that failed set errno last: once it fails, std::cout writes nothing more.
    const int error = errno;
    std::cerr << program_name << ": cannot write the output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : "") << "\n";
    return EXIT_USAGE;
}

std::vector<unsigned char> read_file(const std::string& path, std::size_t limit) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) fail("cannot read '" + path + "': " + std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char chunk[16384];
    std::size_t got = 0;
    while (bytes.size() <= limit && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0) fail("cannot read '" + path + "': " + std::strerror(error));
    if (bytes.size() > limit) fail("'" + path + "' holds more than " + std::to_string(limit) + " bytes");
    return bytes;
}

std::string program_directory() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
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
