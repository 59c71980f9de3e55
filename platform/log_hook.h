// SPDX-License-Identifier: Apache-2.0
// Every line logged through the log library (liblog, or the stand-in's log
// where the build has none) handed to a function while a hook lives: priority,
// tag and text exactly as the caller passed them.
#pragma once

#include <functional>

namespace velsora::platform {

/* Receives one logged line. */
using log_receiver = void (*)(int priority, const char* tag, const char* text);

/*
 * Makes receive liblog's logger: every line that passes liblog's minimum
 * priority goes to it; nullptr gives the lines back to liblog's stderr logger.
 * The one function that knows the form of liblog's logger hook.
 */
void set_log_receiver(log_receiver receive);

/*
 * Sets the log receiver and lowers liblog's minimum priority to VERBOSE, so
 * that DEBUG lines come too (on Linux liblog's own threshold is INFO). Hooks
 * nest, the innermost receives; when the outermost ends, the log writes to
 * stderr again with the minimum priority it had. Create and end hooks while
 * no other thread logs; the receiver may be called from any thread.
 */
class log_hook {
public:
    using receiver = std::function<void(int priority, const char* tag, const char* text)>;

    explicit log_hook(receiver receive);
    ~log_hook();
    log_hook(const log_hook&) = delete;
    log_hook& operator=(const log_hook&) = delete;

private:
    receiver receive_;
    log_hook* outer_;
    int outer_minimum_priority_ = 0;
};

}  // namespace velsora::platform
