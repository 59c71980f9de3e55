// Checks on stretches of the copied blocks: equal variants, repeated and zero bytes, telling values.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "tests/support/velsora_library.h"

namespace velsora_test {

/* A stretch of the block and the group of each variant, in the order of all_variants. */
struct variant_groups {
    const char* section;
    std::size_t offset;
    std::size_t size;
    std::array<int, all_variants.size()> group;
};

/* Variants of one group hold equal bytes in the stretch, variants of different groups do not. */
inline void expect_variant_groups(const variant_groups& stretch)
{
    for (std::size_t i = 0; i < all_variants.size(); ++i) {
        for (std::size_t j = i + 1; j < all_variants.size(); ++j) {
            const auto& a = copied_block(all_variants[i]);
            const auto& b = copied_block(all_variants[j]);
            const bool same = std::equal(a.begin() + stretch.offset, a.begin() + stretch.offset + stretch.size,
                                         b.begin() + stretch.offset);
            EXPECT_EQ(same, stretch.group[i] == stretch.group[j])
                << stretch.section << ": " << variant_name(all_variants[i]) << " against "
                << variant_name(all_variants[j]);
        }
    }
}

/* Whether the block holds the same bytes at two offsets. */
inline bool repeats(const std::vector<std::uint8_t>& block, std::size_t first, std::size_t second, std::size_t size)
{
    return std::equal(block.begin() + first, block.begin() + first + size, block.begin() + second);
}

inline bool all_zero(const std::vector<std::uint8_t>& block, std::size_t offset, std::size_t size)
{
    return std::all_of(block.begin() + offset, block.begin() + offset + size, [](std::uint8_t b) { return b == 0; });
}

/* One value the host reads at a block offset of a variant. */
struct telling_value {
    variant of;
    std::size_t offset;
    std::variant<float, std::int32_t, std::int16_t, std::uint8_t> value;
    const char* field;
};

inline void expect_telling_value(const telling_value& expected)
{
    std::visit(
        [&](auto value) {
            EXPECT_EQ(read_at<decltype(value)>(copied_block(expected.of), expected.offset), value)
                << expected.field << " at " << expected.offset << " in " << variant_name(expected.of);
        },
        expected.value);
}

}  // namespace velsora_test
