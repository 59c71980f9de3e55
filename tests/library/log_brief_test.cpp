// SPDX-License-Identifier: Apache-2.0
// The brief printer that the builds without liblog use (the ARM stand-in's
// log and velsora-host there) writes exactly what liblog's own formatter
// writes for logcat's brief format.
#include "platform/log_brief.h"

#include <gtest/gtest.h>
#include <log/logprint.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string logcat_brief(int priority, const std::string& tag, int pid, const std::string& text) {
    const std::unique_ptr<AndroidLogFormat, decltype(&android_log_format_free)> format(
        android_log_format_new(), &android_log_format_free);
    android_log_setPrintFormat(format.get(), FORMAT_BRIEF);
    AndroidLogEntry entry{};
    entry.priority = static_cast<android_LogPriority>(priority);
    entry.pid = pid;
    entry.tag = tag.c_str();
    entry.tagLen = tag.size();
    entry.message = text.c_str();
    entry.messageLen = text.size();
    char buffer[256];
    std::size_t length = 0;
    char* line = android_log_formatLogLine(format.get(), buffer, sizeof buffer, &entry, &length);
    std::string formatted(line, length);
    if (line != buffer) std::free(line);
    return formatted;
}

TEST(log_brief, writes_what_liblogs_formatter_writes) {
    // Every priority and two outside the range; tags shorter than, as long as
    // and longer than the padded width; the library's texts end in a newline.
    const int priorities[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
    const std::string tags[] = {"pixhost", "12345678", "pixhost-product", ""};
    const std::string texts[] = {
        "load_velsora() : default in zsl\n", "mfg_build 1", "two\nlines", "ends\n\n", "\nstarts", "", "\n"};
    for (int priority : priorities) {
        for (const std::string& tag : tags) {
            for (const std::string& text : texts) {
                for (int pid : {7, 123456}) {
                    SCOPED_TRACE(testing::Message() << "priority " << priority << ", tag '" << tag
                                                    << "', text '" << text << "', pid " << pid);
                    EXPECT_EQ(velsora::platform::brief_lines(priority, tag, pid, text),
                              logcat_brief(priority, tag, pid, text));
                }
            }
        }
    }
}

}  // namespace
