#include "platform/log_hook.h"

#include <android/log.h>

#include <atomic>

namespace velsora::platform {

namespace {

std::atomic<log_hook*> innermost{nullptr};

}  // namespace

log_hook::log_hook(receiver receive) : receive_(std::move(receive)), outer_(innermost.load()) {
    innermost.store(this);
    if (outer_ == nullptr) {
        outer_minimum_priority_ = __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
        __android_log_set_logger([](const __android_logger_data* data, const char* message) {
            innermost.load()->receive_(data->priority, data->tag, message);
        });
    }
}

log_hook::~log_hook() {
    if (outer_ == nullptr) {
        __android_log_set_logger(__android_log_stderr_logger);
        __android_log_set_minimum_priority(outer_minimum_priority_);
    }
    innermost.store(outer_);
}

}  // namespace velsora::platform
