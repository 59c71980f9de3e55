// SPDX-License-Identifier: Apache-2.0
/* The floor of the tuning library: a shared library that holds the six tuning
   blocks, byte for byte (the real, distinct bytes, which no compiler can fold
   into a few stores), and copies the one it is asked for into the host record
   as load_velsora does, with one memcpy of the whole block.  Beside it, a
   function that does no work: what a call into a library costs by itself. */
#include <cstring>

#include "tuning/blocks/blocks.h"
#include "velsora/velsora.h"

extern "C" __attribute__((visibility("default"))) int velsora_bench_empty_call(void) {
    return 17;
}

/* Copies block `which` (of blocks.h's order, modulo their count) to params + ZSL_BLOCK_OFFSET. */
extern "C" __attribute__((visibility("default"))) void* velsora_bench_reference_load(void* params,
                                                                                     unsigned which) {
    unsigned char* copy = static_cast<unsigned char*>(params) + ZSL_BLOCK_OFFSET;
    std::memcpy(copy, velsora::blocks::all_blocks[which % std::size(velsora::blocks::all_blocks)].bytes,
                ZSL_BLOCK_SIZE);
    return copy;
}
