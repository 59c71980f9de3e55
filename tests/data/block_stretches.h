// Stretches of the copied blocks: equal bytes between variants and within one
// block, zero runs, how the variants group by equal bytes, and telling values
// read with the width and signedness they are stored in.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/velsora_library.h"

namespace velsora_test {

/* A stretch of block offsets, end exclusive. */
struct byte_span {
    std::size_t begin;
    std::size_t end;
};

/* The stretch of size bytes from the offset. */
constexpr byte_span span_at(std::size_t offset, std::size_t size)
{
    return {offset, offset + size};
}

/* Whether the two variants hold the same bytes in the span. */
inline bool same_bytes(variant a, variant b, byte_span span)
{
    const std::vector<std::uint8_t>& x = copied_block(a);
    const std::vector<std::uint8_t>& y = copied_block(b);
    return std::equal(x.begin() + span.begin, x.begin() + span.end, y.begin() + span.begin);
}

/* Whether the bytes of the span stand again, in the same variant's block, from the offset again. */
inline bool repeats(variant v, byte_span span, std::size_t again)
{
    const std::vector<std::uint8_t>& bytes = copied_block(v);
    return std::equal(bytes.begin() + span.begin, bytes.begin() + span.end, bytes.begin() + again);
}

inline bool all_zero(variant v, byte_span span)
{
    const std::vector<std::uint8_t>& bytes = copied_block(v);
    return std::all_of(bytes.begin() + span.begin, bytes.begin() + span.end,
                       [](std::uint8_t b) { return b == 0; });
}

/*
 * Block offsets of the 32-bit words of the span, counted from its begin,
 * whose bytes differ between the variants.
 */
inline std::vector<std::size_t> differing_words(variant a, variant b, byte_span span)
{
    std::vector<std::size_t> words;
    for (std::size_t word = span.begin; word < span.end; word += 4) {
        if (!same_bytes(a, b, {word, std::min(word + 4, span.end)})) {
            words.push_back(word);
        }
    }
    return words;
}

/*
 * The grouping of the six variants by the bytes of a span, written as
 * "default / kestrimond = pelta / ...": variants joined by "=" hold equal
 * bytes, variants in different groups differ. Groups are listed in order of
 * their first variant in all_variants, and so are the variants of a group.
 */
inline std::string equality_groups(byte_span span)
{
    std::vector<std::vector<variant>> groups;
    for (variant v : all_variants) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<variant>& g) {
            return same_bytes(g.front(), v, span);
        });
        if (group == groups.end()) {
            groups.push_back({v});
        } else {
            group->push_back(v);
        }
    }
    std::string text;
    for (const std::vector<variant>& group : groups) {
        text += text.empty() ? "" : " / ";
        for (std::size_t i = 0; i < group.size(); ++i) {
            text += (i == 0 ? "" : " = ") + std::string(variant_name(group[i]));
        }
    }
    return text;
}

/* A named stretch and how the variants group in it, as equality_groups writes it. */
struct stretch_groups {
    const char* stretch;
    byte_span span;
    const char* groups;
};

inline void expect_groups(const stretch_groups& expected)
{
    EXPECT_EQ(equality_groups(expected.span), expected.groups) << expected.stretch;
}

/* How a field is stored. */
enum class stored_as { i8, u8, i16, u16, i32, u32, f32 };

/* A field of the variant's copied block, read as it is stored; a double holds each such value exactly. */
inline double stored_value(variant v, std::size_t offset, stored_as type)
{
    const std::vector<std::uint8_t>& bytes = copied_block(v);
    switch (type) {
    case stored_as::i8:
        return read_at<std::int8_t>(bytes, offset);
    case stored_as::u8:
        return read_at<std::uint8_t>(bytes, offset);
    case stored_as::i16:
        return read_at<std::int16_t>(bytes, offset);
    case stored_as::u16:
        return read_at<std::uint16_t>(bytes, offset);
    case stored_as::i32:
        return read_at<std::int32_t>(bytes, offset);
    case stored_as::u32:
        return read_at<std::uint32_t>(bytes, offset);
    case stored_as::f32:
        break;
    }
    return read_at<float>(bytes, offset);
}

/* One field of one variant and the value the host reads there; a float field holds the nearest float. */
struct telling_value {
    variant of;
    std::size_t offset;
    stored_as type;
    double value;
    const char* field;
};

inline void expect_telling_value(const telling_value& expected)
{
    const double stored =
        expected.type == stored_as::f32 ? static_cast<float>(expected.value) : expected.value;
    EXPECT_EQ(stored_value(expected.of, expected.offset, expected.type), stored)
        << expected.field << " at " << expected.offset << " in " << variant_name(expected.of);
}

/* One field and its value in each variant, in the order of all_variants. */
struct telling_field {
    const char* field;
    std::size_t offset;
    stored_as type;
    std::array<double, all_variants.size()> values;
};

/* The values of a field that is the same in every variant. */
constexpr std::array<double, all_variants.size()> in_every_variant(double value)
{
    std::array<double, all_variants.size()> values{};
    values.fill(value);
    return values;
}

inline void expect_telling_field(const telling_field& expected)
{
    for (std::size_t i = 0; i < all_variants.size(); ++i) {
        expect_telling_value(
            {all_variants[i], expected.offset, expected.type, expected.values[i], expected.field});
    }
}

}  // namespace velsora_test
