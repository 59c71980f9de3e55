// SPDX-License-Identifier: Apache-2.0
// The log where the build has no liblog (the 32-bit ARM cross build): the
// part of liblog's interface that the tuning library, the tests and the tools
// use, behaving as liblog does on Linux. A line reaches the logger when its
// priority reaches the minimum (INFO while none is set); the default logger
// writes logcat's brief format to stderr.
#include <android/log.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "platform/log_brief.h"

namespace {

/* liblog formats a line into this many bytes, its end included. */
constexpr std::size_t LOG_BUFFER_SIZE = 1024;

std::atomic<__android_logger_function> logger{__android_log_stderr_logger};
std::atomic<int> minimum_priority{ANDROID_LOG_DEFAULT};

bool is_loggable(int priority) {
    const int minimum = minimum_priority.load(std::memory_order_relaxed);
    return priority >= (minimum == ANDROID_LOG_DEFAULT ? ANDROID_LOG_INFO : minimum);
}

}  // namespace

extern "C" int __android_log_print(int priority, const char* tag, const char* format, ...) {
    if (!is_loggable(priority)) {
        return -EPERM;
    }
    char text[LOG_BUFFER_SIZE];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // As liblog does, a line without a tag goes under the program's name.
    const __android_logger_data data{
        sizeof data, LOG_ID_MAIN, priority, tag != nullptr ? tag : program_invocation_short_name, nullptr, 0};
    logger.load(std::memory_order_relaxed)(&data, text);
    return 1;
}

extern "C" void __android_log_set_logger(__android_logger_function function) {
    logger.store(function, std::memory_order_relaxed);
}

extern "C" void __android_log_stderr_logger(const __android_logger_data* data, const char* message) {
    std::fputs(velsora::platform::brief_lines(data->priority, data->tag, getpid(), message).c_str(), stderr);
}

extern "C" int __android_log_set_minimum_priority(int priority) {
    return minimum_priority.exchange(priority, std::memory_order_relaxed);
}
