// The frame of the copied blocks: every variant fills the whole block, from
// its first byte to its last.
#include <gtest/gtest.h>

#include <cstddef>

#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

/*
 * The first block offset from which `run` bytes in a row still hold the
 * canary the record was filled with, or ZSL_BLOCK_SIZE: a copy that stops
 * short of either end leaves such a run behind.
 */
std::size_t first_canary_run(const host_record& record, std::size_t run)
{
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < ZSL_BLOCK_SIZE; ++offset) {
        const bool canary = record.block()[offset] == host_record::canary(ZSL_BLOCK_OFFSET + offset);
        length = canary ? length + 1 : 0;
        if (length == run) return offset + 1 - run;
    }
    return ZSL_BLOCK_SIZE;
}

TEST(block_frame, every_variant_is_a_full_block)
{
    for (variant v : all_variants) {
        EXPECT_EQ(copied_block(v).size(), ZSL_BLOCK_SIZE) << variant_name(v);

        set_property("ro.product.device", variant_device(v));
        log_capture quiet;
        loaded_library library;
        host_record record;
        library.load_velsora(record.params());
        unset_property("ro.product.device");
        EXPECT_EQ(first_canary_run(record, 4), ZSL_BLOCK_SIZE) << variant_name(v) << ": bytes left uncopied";
    }
}

}  // namespace
}  // namespace velsora_test
