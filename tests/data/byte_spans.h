// Reading fields of the copied blocks and comparing stretches of them between variants.
#pragma once

#include <algorithm>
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

inline bool same_bytes(variant a, variant b, byte_span span)
{
    const std::vector<std::uint8_t>& x = copied_block(a);
    const std::vector<std::uint8_t>& y = copied_block(b);
    return std::equal(x.begin() + span.begin, x.begin() + span.end, y.begin() + span.begin);
}

/* Block offsets of the 32-bit words in the span whose bytes differ between the variants. */
inline std::vector<std::size_t> differing_words(variant a, variant b, byte_span span)
{
    std::vector<std::size_t> words;
    for (std::size_t word = span.begin; word < span.end; word += 4) {
        if (!same_bytes(a, b, {word, word + 4})) {
            words.push_back(word);
        }
    }
    return words;
}

/* How an integer field is stored. */
enum class stored_as { u8, i16, u16, i32, u32 };

/* An integer field of the variant's copied block, read with its own width and signedness. */
inline std::int64_t stored_integer(variant v, std::size_t offset, stored_as type)
{
    const std::vector<std::uint8_t>& bytes = copied_block(v);
    switch (type) {
        case stored_as::u8:
            return read_at<std::uint8_t>(bytes, offset);
        case stored_as::i16:
            return read_at<std::int16_t>(bytes, offset);
        case stored_as::u16:
            return read_at<std::uint16_t>(bytes, offset);
        case stored_as::i32:
            return read_at<std::int32_t>(bytes, offset);
        case stored_as::u32:
            break;
    }
    return read_at<std::uint32_t>(bytes, offset);
}

/* Integer fields and what they hold, as a table of cases. */
struct stored_integer_case {
    variant v;
    std::size_t offset;
    stored_as type;
    std::int64_t expected;
    const char* field;
};

/*
 * The grouping of the six variants by the bytes of a span, written as
 * "default / kestrimond = pelta / ...": variants joined by "=" hold equal
 * bytes, variants in different groups differ. Groups are listed in order of
 * their first variant in all_variants.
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

}  // namespace velsora_test
