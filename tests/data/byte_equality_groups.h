// Which variants hold the same bytes in a stretch of the copied block.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/support/velsora_library.h"

namespace velsora_test {

/* Variants that hold equal bytes; every variant lies in exactly one group. */
using variant_groups = std::vector<std::vector<variant>>;

/* Two variants hold equal bytes in [start, end) exactly when they share a group. */
inline void expect_equality_groups(std::size_t start, std::size_t end, const variant_groups& groups)
{
    const auto group_of = [&](variant v) {
        return std::find_if(groups.begin(), groups.end(), [v](const std::vector<variant>& group) {
            return std::find(group.begin(), group.end(), v) != group.end();
        });
    };
    for (variant a : all_variants) {
        ASSERT_NE(group_of(a), groups.end()) << variant_name(a) << " is in no group";
        for (variant b : all_variants) {
            if (a >= b) {
                continue;
            }
            const auto& bytes_a = copied_block(a);
            const auto& bytes_b = copied_block(b);
            const bool equal =
                std::equal(bytes_a.begin() + start, bytes_a.begin() + end, bytes_b.begin() + start);
            EXPECT_EQ(equal, group_of(a) == group_of(b))
                << variant_name(a) << " and " << variant_name(b) << " over " << start << ".." << end - 1;
        }
    }
}

}  // namespace velsora_test
