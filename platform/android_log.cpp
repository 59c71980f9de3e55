#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/platform_standin.h"

namespace {

struct log_target {
    std::mutex mutex;
    platform_log_sink sink = nullptr;
    void* context = nullptr;
};

std::atomic<int> min_priority{0};

log_target& target()
{
    static log_target instance;
    return instance;
}

}  // namespace

extern "C" int __android_log_print(int priority, const char* tag, const char* format, ...)
{
    if (priority < min_priority.load(std::memory_order_relaxed)) {
        return 0;
    }
    char text[4096];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    log_target& log = target();
    std::lock_guard lock(log.mutex);
    if (log.sink != nullptr) {
        log.sink(log.context, priority, tag, text);
    } else {
        // logcat's brief format; the line's own newline is not doubled.
        const std::size_t size = std::strlen(text);
        const int shown = size > 0 && text[size - 1] == '\n' ? static_cast<int>(size - 1) : static_cast<int>(size);
        std::fprintf(stderr, "%c/%s(%5d): %.*s\n", platform_log_priority_letter(priority), tag,
                     static_cast<int>(getpid()), shown, text);
    }
    return length;
}

extern "C" char platform_log_priority_letter(int priority)
{
    static constexpr char letters[] = "??VDIWEFS";
    return priority >= 0 && priority < static_cast<int>(sizeof letters - 1) ? letters[priority] : '?';
}

extern "C" void platform_set_log_sink(platform_log_sink sink, void* context)
{
    log_target& log = target();
    std::lock_guard lock(log.mutex);
    log.sink = sink;
    log.context = context;
}

extern "C" void platform_set_log_min_priority(int priority) { min_priority.store(priority, std::memory_order_relaxed); }
