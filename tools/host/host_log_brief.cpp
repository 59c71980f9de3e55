// SPDX-License-Identifier: Apache-2.0
// Where the build has no liblog (ARM): the stand-in's printer of logcat's brief format.
#include "platform/log_brief.h"
#include "tools/host/host_log.h"

namespace velsora::tools {

const char LOG_FORMAT_NAMES[] = "brief";

std::optional<log_format> log_format_named(const std::string& name) {
    return name == "brief" ? std::optional(log_format::brief) : std::nullopt;
}

void print_log(std::ostream& out, const std::vector<log_entry>& entries, log_format) {
    for (const log_entry& entry : entries) {
        out << velsora::platform::brief_lines(entry.priority, entry.tag, entry.pid, entry.text);
    }
}

}  // namespace velsora::tools
