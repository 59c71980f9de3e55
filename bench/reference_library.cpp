// SPDX-License-Identifier: Apache-2.0
/* The floor of the tuning library: a shared library that holds the six tuning
   blocks, byte for byte (the real, distinct bytes, which no compiler can fold
   into a few stores), and copies the one it is asked for into the host record
   as load_velsora does, with one memcpy of the whole block.  Beside it, a
   function that does no work: what a call into a library costs by itself. */
#include <array>
#include <cstring>
#include <utility>

#include "loader/variant_blocks.h"
#include "velsora/velsora.h"

namespace {

using velsora::blocks::block_bytes;

// The blocks in the order of the variant list, in which the library's link
// lays out its own: the block a cycle copies lies at the same place of both
// files, for where a block lies decides how many page faults its copy takes.
template <std::size_t... Row>
constexpr std::array<block_bytes, sizeof...(Row)> in_list_order(std::index_sequence<Row...>) {
    return {velsora::blocks::all_blocks[velsora::variants::block_index(
        velsora::variants::variant_rows[Row].name)]...};
}
constexpr auto blocks = in_list_order(std::make_index_sequence<velsora::variants::variant_count>());

}  // namespace

extern "C" __attribute__((visibility("default"))) int velsora_bench_empty_call(void) {
    return 17;
}

/* Copies the block of row `which` of the variant list (modulo their count) to params + ZSL_BLOCK_OFFSET. */
extern "C" __attribute__((visibility("default"))) void* velsora_bench_reference_load(void* params,
                                                                                     unsigned which) {
    unsigned char* copy = static_cast<unsigned char*>(params) + ZSL_BLOCK_OFFSET;
    std::memcpy(copy, blocks[which % blocks.size()].bytes, ZSL_BLOCK_SIZE);
    return copy;
}
