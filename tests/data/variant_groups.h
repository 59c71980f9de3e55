// Which variants hold equal bytes in a stretch of the copied blocks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/support/velsora_library.h"

namespace velsora_test {

inline bool same_bytes(variant a, variant b, std::size_t offset, std::size_t size)
{
    const std::vector<std::uint8_t>& x = copied_block(a);
    const std::vector<std::uint8_t>& y = copied_block(b);
    return std::equal(x.begin() + offset, x.begin() + offset + size, y.begin() + offset);
}

/*
 * A stretch of the block and how the six variants group in it: variants of
 * one group hold equal bytes there, variants of different groups differ.
 */
struct equality_case {
    const char* section;
    std::size_t offset;
    std::size_t size;
    std::vector<std::vector<variant>> groups;
};

inline void expect_groups(const equality_case& c)
{
    auto group_of = [&c](variant v) {
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            if (std::find(c.groups[g].begin(), c.groups[g].end(), v) != c.groups[g].end()) {
                return g;
            }
        }
        ADD_FAILURE() << c.section << ": " << variant_name(v) << " is in no group";
        return c.groups.size();
    };
    for (std::size_t i = 0; i < all_variants.size(); ++i) {
        for (std::size_t j = i + 1; j < all_variants.size(); ++j) {
            const variant a = all_variants[i];
            const variant b = all_variants[j];
            EXPECT_EQ(same_bytes(a, b, c.offset, c.size), group_of(a) == group_of(b))
                << c.section << ": " << variant_name(a) << " and " << variant_name(b);
        }
    }
}

}  // namespace velsora_test
