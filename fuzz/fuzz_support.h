// SPDX-License-Identifier: Apache-2.0
// Shared by the fuzz targets: a failed expectation ends the run with a message.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#define FUZZ_EXPECT(condition, ...)                                       \
    do {                                                                  \
        if (!(condition)) {                                               \
            std::fprintf(stderr, "expectation failed: %s: ", #condition); \
            std::fprintf(stderr, __VA_ARGS__);                            \
            std::fprintf(stderr, "\n");                                   \
            std::abort();                                                 \
        }                                                                 \
    } while (0)

namespace velsora_fuzz {

/*
 * For LLVMFuzzerInitialize: loads the library before the run starts, so that
 * libFuzzer sees its coverage counters from the first input, and adds
 * -max_len=MAX_INPUT to the flags unless they set one (libFuzzer reads its
 * flags after this call), so that no run spends its inputs on sizes the
 * target turns away.
 */
void initialize(int* argc, char*** argv, std::size_t max_input);

/* The -max_len part of initialize alone, for targets that load no library. */
void default_max_len(int* argc, char*** argv, std::size_t max_input);

}  // namespace velsora_fuzz
