// SPDX-License-Identifier: Apache-2.0
// The log lines of a velsora-host run: recorded through liblog's logger hook
// at every priority, printed as logcat prints them.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/log_hook.h"

namespace velsora::tools {

/* logcat's formats that velsora-host offers. */
enum class log_format { brief, threadtime, long_lines };

/* The names this build prints, for messages: "brief|threadtime|long", or "brief" without liblog. */
extern const char LOG_FORMAT_NAMES[];
/* The format of a --log-format value; nothing for a name this build does not print. */
std::optional<log_format> log_format_named(const std::string& name);

/* A line as logcat would show it: what was logged, when, and by which process and thread. */
struct log_entry {
    int priority;
    std::string tag;
    std::string text;
    std::timespec time;
    pid_t pid;
    pid_t tid;
};

/* Records every line logged while it lives. */
class log_recorder {
public:
    log_recorder();
    std::vector<log_entry> entries() const;

private:
    mutable std::mutex mutex_;
    std::vector<log_entry> entries_;
    velsora::platform::log_hook hook_;
};

/* Writes the lines in the format, as logcat's formatter lays them out. */
void print_log(std::ostream& out, const std::vector<log_entry>& entries, log_format format);

}  // namespace velsora::tools
