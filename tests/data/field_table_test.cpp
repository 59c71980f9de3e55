// SPDX-License-Identifier: Apache-2.0
// The field table of the block: its names, offsets and types are the kept
// listing, every byte belongs to one field, and the padding is the named gaps.
#include "tuning/fields/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/field_listing.h"

namespace velsora_test {
namespace {

using velsora::layout::field_table;
using velsora::layout::find_field;
using velsora::layout::no_field;
using velsora::layout::section_table;

TEST(field_table, gives_every_byte_of_the_block_to_one_field_in_order) {
    std::size_t covered = 0;
    for (std::size_t offset = 0; offset < ZSL_BLOCK_SIZE; ++offset) {
        const auto& f = field_table[velsora::layout::field_at(offset)];
        ASSERT_LE(f.offset, offset) << f.name();
        ASSERT_LT(offset, f.end()) << f.name();
        covered += offset == f.offset ? f.size() : 0;
    }
    EXPECT_EQ(covered, ZSL_BLOCK_SIZE);
    for (std::size_t s = 0; s < section_table.size(); ++s) {
        const auto& section = section_table[s];
        const auto& first = field_table[section.first_field];
        const auto& last = field_table[section.first_field + section.field_count - 1];
        EXPECT_EQ(first.offset, section.offset) << section.name;
        EXPECT_EQ(last.end(), section.offset + section.size) << section.name;
    }
}

/* The lines of one listing that the other lacks, each marked with the listing it is in. */
std::string lines_apart(const std::vector<std::string>& kept, const std::vector<std::string>& table) {
    const std::multiset<std::string> in_kept(kept.begin(), kept.end());
    const std::multiset<std::string> in_table(table.begin(), table.end());
    std::string text;
    for (const std::string& line : kept) {
        if (!in_table.contains(line)) text += "  kept only:  " + line + "\n";
    }
    for (const std::string& line : table) {
        if (!in_kept.contains(line)) text += "  table only: " + line + "\n";
    }
    return text;
}

TEST(field_table, names_offsets_and_types_are_the_kept_listing) {
    const std::vector<std::string> kept = kept_field_lines();
    const std::vector<std::string> table = field_table_lines();
    EXPECT_TRUE(kept == table)
        << FIELD_LISTING_PATH << " and the field table differ:\n"
        << lines_apart(kept, table)
        << "a change of the layout on purpose rewrites the listing with the build target regenerate";
}

TEST(field_table, names_every_field_once_and_keeps_no_placeholder) {
    std::set<std::string_view> names;
    for (const auto& f : field_table) {
        EXPECT_TRUE(names.insert(f.name()).second) << f.name() << " is named twice";
        EXPECT_EQ(f.name().find("unlaid"), std::string_view::npos) << f.name() << " is not laid out";
    }
}

TEST(field_table, counted_tables_name_the_field_that_counts_their_rows) {
    const std::pair<const char*, const char*> counted[] = {
        {"exposure_table.exposure_rows", "exposure_table.exposure_row_count"},
        {"double_tables[0].int_entries", "double_tables[0].int_entry_count"},
        {"double_tables[3].int_entries", "double_tables[3].int_entry_count"},
    };
    for (const auto& [table, count] : counted) {
        const auto& f = field_table[*find_field(table)];
        ASSERT_NE(f.counted_by, no_field) << table;
        EXPECT_EQ(field_table[f.counted_by].name(), count);
    }
    const auto counted_fields = std::count_if(field_table.begin(), field_table.end(),
                                              [](const auto& f) { return f.counted_by != no_field; });
    EXPECT_EQ(counted_fields, 1 + 5) << "the exposure rows and the integers of the five double tables";
}

TEST(field_table, padding_is_the_named_gaps) {
    for (const auto& f : field_table) {
        const std::string_view last = f.name().substr(f.name().find_last_of(".]") + 1);
        EXPECT_EQ(f.padding, last == "pad" || last.ends_with("_pad")) << f.name();
    }
}

}  // namespace
}  // namespace velsora_test
