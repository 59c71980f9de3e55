// The frame of the copied blocks: size, alignment and the word that opens them.
#include <gtest/gtest.h>

#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

TEST(block_frame, every_variant_is_a_full_block)
{
    for (variant v : all_variants) {
        EXPECT_EQ(copied_block(v).size(), ZSL_BLOCK_SIZE) << variant_name(v);
    }
}

}  // namespace
}  // namespace velsora_test
