// SPDX-License-Identifier: Apache-2.0
#include "fuzz/live_heap_watch.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace velsora_fuzz {

namespace {

// Sums what each input leaves live, from a heap_watch's construction to its destruction, in one
// state shared by all watches. The destructor does the counting, so a watch has to be declared
// before the input's other locals, which are then freed before it measures. Each full window is
// judged once, and a second window over the limit in a row ends the process.
constexpr unsigned long WINDOW = 16384;
constexpr double MOST_LEFT_PER_INPUT = 1;
constexpr double MB = 1024.0 * 1024.0;

struct watch_state {
    unsigned long inputs = 0;
    double left_in_window = 0;
    double left_in_window_before = 0;
    double left_in_all = 0;
    unsigned long windows_over = 0;
};

watch_state state;

bool is_reported(unsigned long inputs) {
    // The first test is zero for powers of two: 16384 & 16383 is 0, while 24576 & 24575 is 16384.
    // The count is at least 1 here.
    return (inputs & (inputs - 1)) == 0 || inputs % 1000000 == 0;
}

void end_window() {
    const double per_input = state.left_in_window / WINDOW;
    const bool past_first = state.inputs > WINDOW;
    // A window within the limit sets the streak back to 0. Exactly 16384 bytes left in a window is
    // 1 an input and passes; 16385 is over.
    state.windows_over = past_first && per_input > MOST_LEFT_PER_INPUT ? state.windows_over + 1 : 0;
    if (state.windows_over >= 2) {
        std::fprintf(stderr,
                     "==%d== ERROR: the inputs leave memory behind: inputs %lu to %lu left %.0f bytes live, "
                     "%.1f bytes an input, and the %lu inputs before them %.0f (live heap %.1f MB); "
                     "at most %.0f byte an input passes\n",
                     static_cast<int>(getpid()), state.inputs - WINDOW + 1, state.inputs,
                     state.left_in_window, per_input, WINDOW, state.left_in_window_before,
                     static_cast<double>(__sanitizer_get_current_allocated_bytes()) / MB,
                     MOST_LEFT_PER_INPUT);
        // Ends the process at once, without running exit handlers or static destructors.
        std::_Exit(EXIT_FAILURE);
    }
    state.left_in_window_before = state.left_in_window;
    state.left_in_window = 0;
}

}  // namespace

heap_watch::heap_watch() : live_at_start_(__sanitizer_get_current_allocated_bytes()) {}

heap_watch::~heap_watch() {
    const std::size_t live = __sanitizer_get_current_allocated_bytes();
    // Converted before subtracting because an input may free more than it allocates: the
    // difference is then negative, where unsigned arithmetic would wrap to a huge value.
    const double left = static_cast<double>(live) - static_cast<double>(live_at_start_);
    ++state.inputs;
    state.left_in_window += left;
    state.left_in_all += left;
    if (is_reported(state.inputs) && state.inputs >= WINDOW)
        std::fprintf(stderr, "live heap after %lu inputs: %.1f MB, %.0f bytes of it left by the inputs\n",
                     state.inputs, static_cast<double>(live) / MB, state.left_in_all);
    if (state.inputs % WINDOW == 0) end_window();
}

}  // namespace velsora_fuzz
