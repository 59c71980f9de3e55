// SPDX-License-Identifier: Apache-2.0
// logcat's brief format of a log line: "D/pixhost (  123): text", the tag
// padded to eight characters. Every line of the text gets its own prefix; the
// newline that ends the text ends its last line, so it is not doubled.
#pragma once

#include <string>
#include <string_view>

namespace velsora::platform {

/* logcat's letter of a priority: 'V' for 2 up to 'S' for 8, else '?'. */
char log_priority_letter(int priority);

std::string brief_lines(int priority, std::string_view tag, int pid, std::string_view text);

}  // namespace velsora::platform
