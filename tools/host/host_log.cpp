// SPDX-License-Identifier: Apache-2.0
#include "tools/host/host_log.h"

#include <unistd.h>

namespace velsora::tools {

// Stamps each hooked log line with UTC time, process and thread, and appends it to a vector that
// entries() copies out under the same mutex. hook_ is the last member, so it goes before the mutex
// and vector it uses.
log_recorder::log_recorder()
    : hook_([this](int priority, const char* tag, const char* text) {
          log_entry entry{priority, tag, text, {}, getpid(), gettid()};
          std::timespec_get(&entry.time, TIME_UTC);
          std::lock_guard lock(mutex_);
          entries_.push_back(std::move(entry));
      }) {}

std::vector<log_entry> log_recorder::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace velsora::tools
