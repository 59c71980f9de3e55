// Shared by the fuzz targets: a failed expectation ends the run with a message.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_EXPECT(condition, ...)                                          \
    do {                                                                     \
        if (!(condition)) {                                                  \
            std::fprintf(stderr, "expectation failed: %s: ", #condition);    \
            std::fprintf(stderr, __VA_ARGS__);                               \
            std::fprintf(stderr, "\n");                                      \
            std::abort();                                                    \
        }                                                                    \
    } while (0)
