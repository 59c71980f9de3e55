// SPDX-License-Identifier: Apache-2.0
#include "platform/log_brief.h"

#include <cstdio>

namespace velsora::platform {

namespace {

// Formats a message as prefixed lines: the prefix is built once from priority, tag and process id,
// then repeated before each newline-separated piece.
constexpr std::size_t TAG_WIDTH = 8;

}  // namespace

char log_priority_letter(int priority) {
    static constexpr char letters[] = "??VDIWEFS";
    return priority >= 0 && priority < static_cast<int>(sizeof letters - 1) ? letters[priority] : '?';
}

std::string brief_lines(int priority, std::string_view tag, int pid, std::string_view text) {
    std::string prefix{log_priority_letter(priority), '/'};
    // The comparison keeps the unsigned subtraction from wrapping: a 7-character tag gets one
    // space, a 12-character tag none, and it is not cut.
    prefix.append(tag).append(tag.size() < TAG_WIDTH ? TAG_WIDTH - tag.size() : 0, ' ');
    char process[24];
    std::snprintf(process, sizeof process, "(%5d): ", pid);
    prefix.append(process);

    // Only one newline goes: a text ending in two still yields a last line holding just the
    // prefix.
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::string lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.append(prefix).append(text.substr(0, end)).push_back('\n');
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

}  // namespace velsora::platform
