// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/run_tool.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "tools/lib/exit_status.h"
#include "tools/lib/tool_error.h"

namespace velsora::tools {

namespace {

const char* name_of_program = "velsora";

/* fprintf: the message must come out even where no memory is left for a std::string. */
void print_message(const char* prefix, const char* message) {
    std::fprintf(stderr, "%s: %s\n", prefix, message);
}

}  // namespace

void set_program_name(const char* name) {
    name_of_program = name;
}

const char* program_name() {
    return name_of_program;
}

int finish_output(int status) {
    // std::cout has no buffer of its own: it writes through stdout.
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::cout && !std::ferror(stdout)) return status;
    // The write that failed set errno last: once it fails, std::cout writes nothing more.
    const int error = errno;
    std::cerr << name_of_program << ": cannot write the output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : "") << "\n";
    return EXIT_BAD_INPUT;
}

int run_tool(int (*body)(int, char**), int argc, char** argv) noexcept {
    // A write past the file-size limit then fails with EFBIG, which the writer reports, instead of killing
    // the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return body(argc, argv);
    } catch (const bad_usage& e) {
        print_message(e.command().c_str(), e.what());
        std::fputs(e.usage().c_str(), stderr);
        return EXIT_USAGE;
    } catch (const tool_error& e) {
        print_message(name_of_program, e.what());
        return EXIT_BAD_INPUT;
    } catch (const std::bad_alloc&) {
        print_message(name_of_program, "out of memory");
    } catch (const std::exception& e) {
        print_message(name_of_program, e.what());
    } catch (...) {
        print_message(name_of_program, "an unknown fault");
    }
    return EXIT_FAULT;
}

}  // namespace velsora::tools
