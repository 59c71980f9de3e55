// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/tool_common.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include "tools/lib/input_file.h"

namespace velsora::tools {

namespace {

const char* program_name = "velsora";

/* The length of the well-formed UTF-8 character at the start of the text, or 0
   (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short). */
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // The second byte's range that rules out overlong forms, surrogates and values past U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return length;
}

/* fprintf: the message must come out even where no memory is left for a std::string. */
void print_fault(const char* message) {
    std::fprintf(stderr, "%s: %s\n", program_name, message);
}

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

int run_tool(int (*body)(int, char**), int argc, char** argv) noexcept {
    // A write past the file-size limit then fails with EFBIG, which the writer reports, instead of killing
    // the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return body(argc, argv);
    } catch (const std::bad_alloc&) {
        print_fault("out of memory");
    } catch (const std::exception& e) {
        print_fault(e.what());
    } catch (...) {
        print_fault("an unknown fault");
    }
    return EXIT_USAGE;
}

std::vector<unsigned char> read_file(const std::string& path, std::size_t limit) {
    try {
        const std::string bytes = read_regular_file(path, limit);
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    } catch (const file_error& e) {
        fail(e.what());
    }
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
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8_length(text.substr(i));
        if (length > 1) {
            out += text.substr(i, length);
            i += length;
            continue;
        }
        ++i;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || length == 0) {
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
