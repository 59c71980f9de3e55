// Helpers of the kernel and window data tests: single values read at block
// offsets in every variant, and groups of variants that hold equal bytes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/velsora_library.h"

namespace velsora_test {

enum class value_type { i8, u8, i16, i32, f32 };

/* One field, with its expected value in each variant in the order of all_variants. */
struct probe {
    const char* field;
    std::size_t offset;
    value_type type;
    std::array<double, all_variants.size()> values;
};

/* The expected values of a field that is the same in every variant. */
constexpr std::array<double, all_variants.size()> in_every_variant(double value)
{
    std::array<double, all_variants.size()> values{};
    values.fill(value);
    return values;
}

inline double read_value(const std::vector<std::uint8_t>& bytes, std::size_t offset, value_type type)
{
    switch (type) {
    case value_type::i8:
        return read_at<std::int8_t>(bytes, offset);
    case value_type::u8:
        return read_at<std::uint8_t>(bytes, offset);
    case value_type::i16:
        return read_at<std::int16_t>(bytes, offset);
    case value_type::i32:
        return read_at<std::int32_t>(bytes, offset);
    case value_type::f32:
        return read_at<float>(bytes, offset);
    }
    return 0;
}

inline void expect_probes(const std::vector<probe>& probes)
{
    for (const probe& p : probes) {
        for (std::size_t v = 0; v < all_variants.size(); ++v) {
            const double expected =
                p.type == value_type::f32 ? static_cast<float>(p.values[v]) : p.values[v];
            EXPECT_EQ(read_value(copied_block(all_variants[v]), p.offset, p.type), expected)
                << p.field << " at " << p.offset << " in " << variant_name(all_variants[v]);
        }
    }
}

/* A stretch of the block, end exclusive, and the variants that hold equal bytes in it. */
struct byte_groups {
    const char* stretch;
    std::size_t start;
    std::size_t end;
    std::vector<std::vector<variant>> groups;
};

inline bool same_bytes(variant a, variant b, std::size_t start, std::size_t end)
{
    const std::vector<std::uint8_t>& x = copied_block(a);
    const std::vector<std::uint8_t>& y = copied_block(b);
    return std::equal(x.begin() + start, x.begin() + end, y.begin() + start);
}

/* Equal bytes within each group, different bytes between any two groups; every variant in one group. */
inline void expect_byte_groups(const byte_groups& g)
{
    std::vector<variant> seen;
    for (const std::vector<variant>& group : g.groups) {
        seen.insert(seen.end(), group.begin(), group.end());
        for (variant v : group) {
            EXPECT_TRUE(same_bytes(group.front(), v, g.start, g.end))
                << g.stretch << ": " << variant_name(v) << " differs from " << variant_name(group.front());
        }
    }
    std::ranges::sort(seen);
    EXPECT_TRUE(std::ranges::equal(seen, all_variants))
        << g.stretch << ": the groups must hold each variant once";
    for (std::size_t i = 0; i < g.groups.size(); ++i) {
        for (std::size_t j = i + 1; j < g.groups.size(); ++j) {
            EXPECT_FALSE(same_bytes(g.groups[i].front(), g.groups[j].front(), g.start, g.end))
                << g.stretch << ": " << variant_name(g.groups[i].front()) << " equals "
                << variant_name(g.groups[j].front());
        }
    }
}

}  // namespace velsora_test
