// SPDX-License-Identifier: Apache-2.0
// Ends a fuzz run whose inputs leave memory behind.
//
// The watch reads the sanitizer allocator's live heap (the bytes allocated and
// not yet freed; blocks waiting in the quarantine of freed blocks do not count)
// as an input starts and as it ends: the difference is what the input left
// live.  libFuzzer's own allocations, its corpus among them, fall between
// inputs and are not counted, and neither is churn, however much an input
// allocates and frees.  The differences are added up over windows of 16384
// inputs; past the first window (in which a program fills what it builds
// once), a run whose inputs leave more than 1 byte an input live in two
// windows in a row fails, the bytes named.  The live heap is printed at every
// power of two and every million inputs.
#pragma once

#include <cstddef>

namespace velsora_fuzz {

/* Watches one input from its construction, at the start of the input, to its end. */
class heap_watch {
public:
    heap_watch();
    ~heap_watch();
    heap_watch(const heap_watch&) = delete;
    heap_watch& operator=(const heap_watch&) = delete;

private:
    std::size_t live_at_start_;
};

}  // namespace velsora_fuzz
