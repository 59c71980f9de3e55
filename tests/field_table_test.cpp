// The field table of the block: names lead to the documented offsets, every
// byte belongs to one field, and the padding it names is zero in every
// variant the library copies.
#include "tuning/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using velsora::layout::field_table;
using velsora::layout::find_field;
using velsora::layout::no_field;
using velsora::layout::section_table;

// The first loop looks up the field of each byte and requires the byte to lie in that field's
// range, from offset up to but not including end. The second loop then checks that the first and
// last field of a section meet its borders exactly.
TEST(field_table, gives_every_byte_of_the_block_to_one_field_in_order) {
    std::size_t covered = 0;
    for (std::size_t offset = 0; offset < ZSL_BLOCK_SIZE; ++offset) {
        const auto& f = field_table[velsora::layout::field_at(offset)];
        ASSERT_LE(f.offset, offset) << f.name();
        ASSERT_LT(offset, f.end()) << f.name();
        // A field's size is added just at its first byte: a field of 4 bytes at offset 8 adds 4
        // there and 0 at offsets 9 to 11. The sum equals the block size if the fields found
        // neither overlap nor leave a gap.
        covered += offset == f.offset ? f.size() : 0;
    }
    EXPECT_EQ(covered, ZSL_BLOCK_SIZE);
    for (std::size_t s = 0; s < section_table.size(); ++s) {
        const auto& section = section_table[s];
        const auto& first = field_table[section.first_field];
        // A section needs at least one field for this index to be right; with 3 fields starting at
        // index 10, the last is 12.
        const auto& last = field_table[section.first_field + section.field_count - 1];
        EXPECT_EQ(first.offset, section.offset) << section.name;
        EXPECT_EQ(last.end(), section.offset + section.size) << section.name;
    }
}

struct named_field {
    const char* name;
    std::size_t offset;
    std::size_t size;
    const char* type;
    std::size_t count;
};

TEST(field_table, names_lead_to_the_documented_block_offsets) {
    const named_field cases[] = {
        {"header_word", 0, 4, "uint32", 1},
        {"colour_matrix_sets[0].bounds", 4, 16, "range_bounds", 1},
        {"colour_matrix_sets[1].matrix_b.coef", 168, 36, "float32", 9},
        {"matrix_sets_tail", 212, 4, "uint32", 1},
        {"chroma_luma_sets.chroma_luma_factor", 700, 4, "float32", 1},
        {"chroma_luma_sets.chroma_luma_entries_b[0].chroma_coef", 704, 32, "float32", 8},
        {"ycbcr_matrices[6].offset", 1176 + 36, 6, "int16", 3},
        {"channel_gains[4].gain", 1532, 12, "float32", 3},
        {"reference_points[9].adjust", 1708, 8, "float32", 2},
        {"byte_range_sets.records[1].signed_values", 1736, 8, "int16", 4},
        {"scalar_params.short_value", 1814, 2, "uint16", 1},
        {"scalar_params.int_params", 1856, 128, "int32", 32},
        {"exposure_table.exposure_row_count", 1998, 2, "uint16", 1},
        {"exposure_table.exposure_rows", 2000, 4000, "exposure_row", 500},
        {"misc_params.misc_records", 6124, 48, "misc_record", 3},
        {"misc_params.misc_limits", 6360, 4, "short_limits", 1},
        {"tone_curve_sets.tone_set_a_curves[1].tone_entries", 7477, 1024, "uint8", 1024},
        {"tone_curve_sets.tone_set_b_curves[3].tone_end_byte", 13659, 1, "uint8", 1},
        {"tone_curve_sets.tone_set_b_quad", 9544, 16, "float_int_quad", 1},
        {"level_sets.anchor_int", 13736, 4, "int32", 1},
        {"double_tables[0].double_entries", 13888, 768, "float64", 96},
        {"double_tables[4].int_entries", 17404, 128, "int32", 32},
        {"shading_meshes[1].point_count", 21844, 4, "int32", 1},
        {"shading_meshes[4].plane_3", 35120, 884, "float32", 221},
        {"float_kernel_section.float_kernel_records[1].kernel_a", 36132, 36, "float32", 9},
        {"edge_kernel_section.edge_kernels_first.kernel3_b", 36248 + 13, 9, "int8", 9},
        {"edge_kernel_section.edge_kernels_second.kernel5_a", 36448 + 32, 50, "int16", 25},
        {"twin_float_section.twin_quad", 36664, 16, "float_int_quad", 1},
        {"window_section.window_groups[1].window_gain", 36792 + 16 + 4, 4, "float32", 1},
        {"step_curve_section.step_curve_records[1].curve_c", 36884 + 208 + 124, 80, "int16", 40},
        {"falloff_section_a.falloff_a_records[2].dip_curve", 37352 + 2 * 152 + 120, 32, "float32", 8},
        {"falloff_section_b.falloff_b_records[0].probe_2.span_param", 37840 + 40 + 4, 4, "int32", 1},
        {"twin_level_section.twin_levels_b", 38456, 12, "int16", 6},
        {"entry_table_section.entry_table", 38504, 192, "table_entry", 8},
        {"offset_section.offset_table", 38700, 240, "int32", 60},
        {"closing_floats", 38940, 28, "float32", 7},
    };
    for (const named_field& c : cases) {
        const auto index = find_field(c.name);
        ASSERT_TRUE(index.has_value()) << c.name;
        const auto& f = field_table[*index];
        EXPECT_EQ(f.offset, c.offset) << c.name;
        EXPECT_EQ(f.size(), c.size) << c.name;
        EXPECT_EQ(f.type->name, c.type) << c.name;
        EXPECT_EQ(f.count, c.count) << c.name;
    }
}

// The insert reports false for a name already in the set. The set holds views, so the names must
// live in storage that outlasts the loop.
TEST(field_table, names_every_field_once_and_keeps_no_placeholder) {
    std::set<std::string_view> names;
    for (const auto& f : field_table) {
        EXPECT_TRUE(names.insert(f.name()).second) << f.name() << " is named twice";
        EXPECT_EQ(f.name().find("unlaid"), std::string_view::npos) << f.name() << " is not laid out";
    }
}

// counted_by is an index into field_table, or no_field for a field without a row count. Three
// links are checked by name, and the total below catches a link that is missing or one too many
// among the rest.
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

TEST(field_table, padding_is_the_named_gaps_and_zero_in_every_variant) {
    std::size_t padding_bytes = 0;
    for (const auto& f : field_table) {
        const std::string_view last = f.name().substr(f.name().find_last_of(".]") + 1);
        EXPECT_EQ(f.padding, last == "pad" || last.ends_with("_pad")) << f.name();
        if (!f.padding) continue;
        padding_bytes += f.size();
        for (variant v : all_variants) {
            const std::vector<std::uint8_t>& block = copied_block(v);
            EXPECT_TRUE(std::all_of(block.begin() + static_cast<std::ptrdiff_t>(f.offset),
                                    block.begin() + static_cast<std::ptrdiff_t>(f.end()),
                                    [](std::uint8_t b) { return b == 0; }))
                << f.name() << " in " << variant_name(v);
        }
    }
    // ycbcr 13 x 2, byte ranges 2, tone set A 1, levels 4, double tables 5 x 4, float kernels 2 x 2,
    // edge kernels 2 x (2 + 3 x 3), falloff 2.
    EXPECT_EQ(padding_bytes, 26u + 2 + 1 + 4 + 20 + 4 + 22 + 2);
}

}  // namespace
}  // namespace velsora_test
