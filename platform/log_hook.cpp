// SPDX-License-Identifier: Apache-2.0
#include "platform/log_hook.h"

#include <android/log.h>

#include <atomic>

namespace velsora::platform {

namespace {

std::atomic<log_receiver> current_receiver{nullptr};
std::atomic<log_hook*> innermost{nullptr};

}  // namespace

// Debian's liblog (android-liblog-dev 29.0.6) has the logger hook only in the
// form it had before the documented __android_log_message interface: the
// logger takes a __android_logger_data (priority, tag) and the text apart, and
// the header declares no __android_log_message.  This function alone uses
// that form; against a liblog with the documented one the logger below no
// longer converts to __android_logger_function and the build stops here, the
// place to take the line from __android_log_message's priority, tag and message.
void set_log_receiver(log_receiver receive) {
    if (receive == nullptr) {
        __android_log_set_logger(__android_log_stderr_logger);
        return;
    }
    current_receiver.store(receive);
    __android_log_set_logger([](const __android_logger_data* data, const char* message) {
        current_receiver.load()(data->priority, data->tag, message);
    });
}

log_hook::log_hook(receiver receive) : receive_(std::move(receive)), outer_(innermost.load()) {
    innermost.store(this);
    if (outer_ == nullptr) {
        outer_minimum_priority_ = __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
        set_log_receiver([](int priority, const char* tag, const char* text) {
            innermost.load()->receive_(priority, tag, text);
        });
    }
}

log_hook::~log_hook() {
    if (outer_ == nullptr) {
        set_log_receiver(nullptr);
        __android_log_set_minimum_priority(outer_minimum_priority_);
    }
    innermost.store(outer_);
}

}  // namespace velsora::platform
