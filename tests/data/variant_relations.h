// The copied blocks of the variants compared with each other part by part,
// each part named as the field table names it: a section ("exposure_table"),
// a part of one ("colour_matrix_sets[1]") or a field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/block_values.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {

/* The bytes of the part in the variant's copied block. */
inline std::vector<std::uint8_t> part_bytes(variant v, std::string_view part) {
    const byte_span span = part_named(part);
    const std::vector<std::uint8_t>& block = copied_block(v);
    return {block.begin() + span.begin, block.begin() + span.end};
}

/*
 * The grouping of the six variants by the bytes of a part, written as
 * "default / kestrimond = pelta / ...": variants joined by "=" hold equal
 * bytes, variants in different groups differ.  Groups are listed in order of
 * their first variant in all_variants, and so are the variants of a group.
 */
inline std::string equality_groups(std::string_view part) {
    std::vector<std::vector<variant>> groups;
    for (variant v : all_variants) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<variant>& g) {
            return part_bytes(g.front(), part) == part_bytes(v, part);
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

/* The full names of the values of the span (a part, or the whole block) where the two variants differ. */
inline std::vector<std::string> differing_value_names(variant a, variant b, byte_span span = whole_block) {
    std::vector<std::string> names;
    for (const block_value& value : differing_values(copied_block(a), copied_block(b), span)) {
        names.push_back(value.name());
    }
    return names;
}

/* The 32-bit words of the span, counted from its begin, whose bytes differ between the variants. */
inline std::size_t differing_words(variant a, variant b, byte_span span) {
    const std::vector<std::uint8_t>& x = copied_block(a);
    const std::vector<std::uint8_t>& y = copied_block(b);
    std::size_t words = 0;
    for (std::size_t word = span.begin; word < span.end; word += 4) {
        const std::size_t end = std::min(word + 4, span.end);
        words += !std::equal(x.begin() + word, x.begin() + end, y.begin() + word);
    }
    return words;
}

}  // namespace velsora_test
