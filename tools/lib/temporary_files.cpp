// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/temporary_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace velsora::tools {

namespace {

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM};

/* Changed only while the ending signals wait, so the handler never sees them half-changed. */
std::vector<std::string> pending;
struct sigaction kept[std::size(ENDING_SIGNALS)];

extern "C" void remove_pending_and_end(int signal) {
    for (const std::string& path : pending) unlink(path.c_str());
    // SA_RESETHAND has put back the default action: the signal ends the tool once the handler returns.
    raise(signal);
}

/* The ending signals wait while it lives. */
class endings_wait {
public:
    endings_wait() {
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : ENDING_SIGNALS) sigaddset(&ending, signal);
        sigprocmask(SIG_BLOCK, &ending, &before_);
    }
    ~endings_wait() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    endings_wait(const endings_wait&) = delete;
    endings_wait& operator=(const endings_wait&) = delete;

private:
    sigset_t before_;
};

/* The handler while a file is pending, the tool's own actions again once none is. */
void handle_endings(bool handle) {
    struct sigaction action {};
    action.sa_handler = remove_pending_and_end;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : ENDING_SIGNALS) sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
        if (!handle) {
            sigaction(ENDING_SIGNALS[i], &kept[i], nullptr);
            continue;
        }
        sigaction(ENDING_SIGNALS[i], nullptr, &kept[i]);
        if (kept[i].sa_handler != SIG_IGN) sigaction(ENDING_SIGNALS[i], &action, nullptr);
    }
}

}  // namespace

int make_temporary(std::string& pattern) {
    const endings_wait waiting;
    pending.reserve(pending.size() + 1);
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return descriptor;
    if (pending.empty()) handle_endings(true);
    pending.push_back(pattern);
    return descriptor;
}

void settle_temporary(const std::string& path) {
    const endings_wait waiting;
    const auto found = std::find(pending.begin(), pending.end(), path);
    if (found == pending.end()) return;
    pending.erase(found);
    if (pending.empty()) handle_endings(false);
}

}  // namespace velsora::tools
