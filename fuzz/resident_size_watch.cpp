// SPDX-License-Identifier: Apache-2.0
#include "fuzz/resident_size_watch.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace velsora_fuzz {

namespace {

// Takes a sample of the process's memory at regular input counts and, once there are enough,
// measures the growth per input between the sample half way through the run and the newest. Memory
// outside the heap and live heap are judged separately, and either one climbing too fast ends the
// process. The samples are kept for the whole run because the half-way point moves forward with
// it.
constexpr unsigned long SAMPLE_EVERY = 16384;
constexpr unsigned long FIRST_CHECK = 8 * SAMPLE_EVERY;
constexpr double MAX_CLIMB_PER_INPUT = 64;
constexpr double MB = 1024.0 * 1024.0;

struct sample {
    unsigned long inputs;
    double resident;
    double outside_heap;
    double live_heap;
};

double resident_bytes() {
    unsigned long size = 0;
    // statm counts in pages, hence the multiplication below. This stays 0 when the file cannot be
    // opened or parsed.
    unsigned long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu %lu", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

sample take_sample(unsigned long inputs) {
    const double resident = resident_bytes();
    // Adds the shadow's eighth to the heap: 64 MB of heap is taken off the resident size as 72 MB.
    const double heap_with_shadow = static_cast<double>(__sanitizer_get_heap_size()) * 9 / 8;
    return {inputs, resident, resident - heap_with_shadow,
            static_cast<double>(__sanitizer_get_current_allocated_bytes())};
}

bool is_reported(unsigned long inputs) {
    return (inputs & (inputs - 1)) == 0 || inputs % 1000000 == 0;
}

void fail_if_climbing(const char* what, double climb, const sample& from, const sample& to) {
    // A shrinking size gives a negative climb and passes, as does a climb of exactly the limit.
    if (climb <= MAX_CLIMB_PER_INPUT) return;
    std::fprintf(stderr,
                 "==%d== ERROR: the resident size keeps climbing: %s grew by %.0f bytes an input "
                 "from input %lu to %lu (%.1f MB to %.1f MB resident); at most %.0f bytes an input pass\n",
                 static_cast<int>(getpid()), what, climb, from.inputs, to.inputs, from.resident / MB,
                 to.resident / MB, MAX_CLIMB_PER_INPUT);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void watch_resident_size() {
    static unsigned long inputs = 0;
    static std::vector<sample> samples;
    ++inputs;
    if (is_reported(inputs) && inputs >= SAMPLE_EVERY) {
        const sample now = take_sample(inputs);
        std::fprintf(
            stderr,
            "resident size after %lu inputs: %.1f MB, %.1f MB of it outside the heap, %.1f MB live heap\n",
            inputs, now.resident / MB, now.outside_heap / MB, now.live_heap / MB);
    }
    // Samples taken for a report are not stored, so the stored ones stay evenly spaced and index i
    // belongs to input (i + 1) * SAMPLE_EVERY.
    if (inputs % SAMPLE_EVERY != 0) return;
    samples.push_back(take_sample(inputs));
    if (inputs < FIRST_CHECK) return;
    const sample& now = samples.back();
    // At the first check there are 8 samples, so this is index 3, input 65536, against input
    // 131072. Over that span of 65536 inputs, growth of up to 4 MB passes. With 9 samples it is
    // still index 3, and the span is 81920.
    const sample& half_way = samples[samples.size() / 2 - 1];
    const double span = static_cast<double>(now.inputs - half_way.inputs);
    fail_if_climbing("the memory outside the heap", (now.outside_heap - half_way.outside_heap) / span,
                     half_way, now);
    fail_if_climbing("the live heap", (now.live_heap - half_way.live_heap) / span, half_way, now);
}

}  // namespace velsora_fuzz
