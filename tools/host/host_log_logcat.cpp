// SPDX-License-Identifier: Apache-2.0
// The lines through liblog's own formatter, the one logcat uses.
#include <log/logprint.h>

#include <cstdlib>
#include <memory>

#include "tools/host/host_log.h"
#include "tools/lib/tool_error.h"

namespace velsora::tools {

namespace {

// Ties each format name of the command line to the enum value and to liblog's own constant, in one
// table that both log_format_named() and print_log() search. print_log() then hands the recorded
// entries one by one to liblog's formatter and writes what comes back.
struct format_name {
    const char* name;
    log_format format;
    AndroidLogPrintFormat logcat;
};

constexpr format_name format_names[] = {
    {"brief", log_format::brief, FORMAT_BRIEF},
    {"threadtime", log_format::threadtime, FORMAT_THREADTIME},
    {"long", log_format::long_lines, FORMAT_LONG},
};

}  // namespace

// Must name the same formats as the table above, since messages show this text.
const char LOG_FORMAT_NAMES[] = "brief|threadtime|long";

std::optional<log_format> log_format_named(const std::string& name) {
    for (const format_name& known : format_names) {
        if (name == known.name) return known.format;
    }
    return std::nullopt;
}

void print_log(std::ostream& out, const std::vector<log_entry>& entries, log_format format) {
    // The deleter frees the format object also when a line below throws.
    const std::unique_ptr<AndroidLogFormat, decltype(&android_log_format_free)> logcat(
        android_log_format_new(), &android_log_format_free);
    for (const format_name& known : format_names) {
        if (known.format == format) android_log_setPrintFormat(logcat.get(), known.logcat);
    }
    for (const log_entry& entry : entries) {
        // Borrows the entry's strings, which outlive the call; the lengths are passed beside the
        // pointers.
        AndroidLogEntry line{};
        line.tv_sec = entry.time.tv_sec;
        line.tv_nsec = entry.time.tv_nsec;
        line.priority = static_cast<android_LogPriority>(entry.priority);
        line.pid = entry.pid;
        line.tid = entry.tid;
        line.tag = entry.tag.c_str();
        line.tagLen = entry.tag.size();
        line.message = entry.text.c_str();
        line.messageLen = entry.text.size();
        char buffer[1024];
        std::size_t length = 0;
        // A line that fits is laid out in buffer; a longer one comes back in memory from malloc,
        // which the caller must free.
        char* formatted = android_log_formatLogLine(logcat.get(), buffer, sizeof buffer, &line, &length);
        if (formatted == nullptr) throw tool_error("liblog cannot format a log line");
        out.write(formatted, static_cast<std::streamsize>(length));
        if (formatted != buffer) std::free(formatted);
    }
}

}  // namespace velsora::tools
