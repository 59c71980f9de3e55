// SPDX-License-Identifier: Apache-2.0
/* A shared library with almost nothing in it: what dlopen and dlclose cost by
   themselves, what a call into a library costs when it does no work, and what
   a library that only holds a block of the tuning block's size and copies it
   into the host record costs. */
#include <string.h>

/* ZSL_BLOCK_SIZE and ZSL_BLOCK_OFFSET of velsora/velsora.h, which is C++. */
#define BLOCK_SIZE 38968
#define BLOCK_OFFSET 3400

/* Initialised, so that it lies in the file's read-only data as the tuning blocks do. */
static const unsigned char block[BLOCK_SIZE] = {1};

int velsora_bench_empty_call(void) {
    return 17;
}

void* velsora_bench_empty_load(void* params) {
    unsigned char* copy = (unsigned char*)params + BLOCK_OFFSET;
    memcpy(copy, block, BLOCK_SIZE);
    return copy;
}
