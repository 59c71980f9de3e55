// How the six variants relate over the whole block: which of them hold equal
// bytes section by section and in the fields their tuning shares, the five
// values between wendora and dask, the 288 words between fenwo and pelta, and
// how much of the default each product keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/data/variant_relations.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

/* A named part of the block and how the variants group in it, as equality_groups writes it. */
struct part_groups {
    // A section name, or a dotted path to a field within a section; it also labels a failure.
    const char* part;
    // Compared as whole text, so spacing and the order of the names count as much as the grouping.
    const char* groups;
};

// The default stands apart and the five products agree.
constexpr char TOP_ALONE[] = "default / kestrimond = wendora = fenwo = pelta = dask";
constexpr char ALL_EQUAL[] = "default = kestrimond = wendora = fenwo = pelta = dask";
constexpr char ALL_DIFFER[] = "default / kestrimond / wendora / fenwo / pelta / dask";
// A group stands where its first variant comes in the order, so dask, last of the six, is written
// beside wendora and ahead of fenwo.
constexpr char FOUR_SETS[] = "default / kestrimond / wendora = dask / fenwo = pelta";
// As FOUR_SETS, but with fenwo and pelta apart.
constexpr char FIVE_SETS[] = "default / kestrimond / wendora = dask / fenwo / pelta";
constexpr char KESTRIMOND_PELTA[] = "default / kestrimond = pelta / wendora = dask / fenwo";
constexpr char THREE_SETS[] = "default / kestrimond = wendora = dask / fenwo = pelta";

// clang-format off
constexpr part_groups section_groups[] = {
    {"header_word",          TOP_ALONE},
    {"colour_matrix_sets",   FOUR_SETS},
    {"matrix_sets_tail",     ALL_EQUAL},
    {"chroma_luma_sets",     FOUR_SETS},
    {"ycbcr_matrices",       TOP_ALONE},
    {"channel_gains",        FIVE_SETS},
    {"reference_points",     FIVE_SETS},
    {"byte_range_sets",      KESTRIMOND_PELTA},
    {"scalar_params",        ALL_DIFFER},
    {"exposure_table",       KESTRIMOND_PELTA},
    {"misc_params",          ALL_DIFFER},
    {"tone_curve_sets",      FIVE_SETS},
    {"level_sets",           FIVE_SETS},
    {"double_tables",        TOP_ALONE},
    {"shading_meshes",       FOUR_SETS},
    {"float_kernel_section", TOP_ALONE},
    {"edge_kernel_section",  FOUR_SETS},
    {"twin_float_section",   "default / kestrimond / wendora = fenwo = pelta = dask"},
    {"window_section",       THREE_SETS},
    {"step_curve_section",   THREE_SETS},
    {"falloff_section_a",    THREE_SETS},
    {"falloff_section_b",    FOUR_SETS},
    {"tail_param_section",   FOUR_SETS},
    {"twin_level_section",   TOP_ALONE},
    {"tail_scalar_section",  ALL_EQUAL},
    {"entry_table_section",  "default = wendora = fenwo = pelta = dask / kestrimond"},
    {"offset_section",       "default = fenwo = pelta / kestrimond = wendora = dask"},
    {"closing_floats",       ALL_EQUAL},
};

/* Fields whose grouping the tuning keeps apart from that of their section. */
constexpr part_groups field_groups[] = {
    {"misc_params.misc_float_b",                   TOP_ALONE},
    {"misc_params.misc_float_quad_a",              TOP_ALONE},
    {"misc_params.misc_int_b",                     TOP_ALONE},
    {"misc_params.misc_float_c",                   TOP_ALONE},
    {"misc_params.misc_records",                   TOP_ALONE},
    {"misc_params.misc_int_e",                     TOP_ALONE},
    {"misc_params.misc_float_set",                 "default / kestrimond / wendora = fenwo = pelta = dask"},
    {"misc_params.misc_shorts",                    TOP_ALONE},
    {"misc_params.misc_int_f",                     TOP_ALONE},
    {"misc_params.misc_short_pair_c",              TOP_ALONE},
    {"misc_params.misc_int_g",                     TOP_ALONE},
    {"misc_params.misc_limits",                    TOP_ALONE},
    {"misc_params.misc_words",                     ALL_EQUAL},
    {"misc_params.misc_int_h",                     TOP_ALONE},
    {"tone_curve_sets.tone_curve_flags",           "default = kestrimond = wendora = pelta = dask / fenwo"},
    {"window_section.window_groups[0].window",     ALL_EQUAL},
    {"window_section.window_groups[1].window",     ALL_EQUAL},
    {"window_section.window_groups[2].window",     ALL_EQUAL},
    {"step_curve_section.step_curve_records",      TOP_ALONE},
};
// clang-format on

TEST(block_relations, sections_group_the_variants_as_tuned) {
    // The loop below uses one index for both tables, so a differing length must end the test
    // before either is read past its end.
    ASSERT_EQ(std::size(section_groups), velsora::layout::section_table.size());
    for (std::size_t s = 0; s < std::size(section_groups); ++s) {
        const part_groups& expected = section_groups[s];
        // The rows follow the order of section_table. A section added, moved or renamed there
        // stops the test at the first row that no longer fits, instead of failing every row after
        // it.
        ASSERT_EQ(expected.part, velsora::layout::section_table[s].name) << "section " << s;
        EXPECT_EQ(equality_groups(expected.part), expected.groups) << expected.part;
    }
}

// A section joins two variants only when all its bytes agree, so a field inside can join more of
// them. misc_params differs in all six variants, for example, while its misc_words are equal in
// all.
TEST(block_relations, fields_group_the_variants_as_tuned) {
    for (const part_groups& expected : field_groups) {
        EXPECT_EQ(equality_groups(expected.part), expected.groups) << expected.part;
    }
}

// 38968 bytes / 4 = 9742 words, the whole against which the shared percentage is taken.
constexpr std::size_t BLOCK_WORDS = ZSL_BLOCK_SIZE / 4;
static_assert(BLOCK_WORDS == 9742);

// The lists must match in names, order and length, so a sixth differing value fails as well. All
// five lie in scalar_params and misc_params, the only sections whose groups above part wendora
// from dask.
TEST(block_relations, wendora_and_dask_differ_in_five_values) {
    const std::vector<std::string> expected = {
        "scalar_params.int_params[6]",  "scalar_params.int_params[9]",      "scalar_params.int_params[11]",
        "scalar_params.int_params[12]", "misc_params.misc_short_pair_a[0]",
    };
    EXPECT_EQ(differing_value_names(variant::wendora, variant::dask), expected);
}

// About 3 percent of the 9742 words. They can only come from the eight sections whose groups above
// part fenwo from pelta; a change in one of those may need both its row and this count updated.
TEST(block_relations, fenwo_and_pelta_differ_in_288_words) {
    EXPECT_EQ(differing_words(variant::fenwo, variant::pelta, whole_block), 288u);
}

TEST(block_relations, each_product_keeps_35_to_43_percent_of_the_default_words) {
    for (variant product : all_variants) {
        // Against itself the default would keep 100 percent and break the upper bound.
        if (product == variant::default_variant) continue;
        const std::size_t differing = differing_words(variant::default_variant, product, whole_block);
        const double percent = 100.0 * static_cast<double>(BLOCK_WORDS - differing) / BLOCK_WORDS;
        // Puts the unrounded share in the test report under a key of its own for each product,
        // also when the bounds hold.
        RecordProperty(std::string("shared_percent_") + variant_name(product), std::to_string(percent));
        // The bounds apply to the rounded percentage, so 34.5 passes and 43.5 does not. In words,
        // a product may share from 3361 (34.5001 percent) to 4237 (43.49 percent) of the 9742 with
        // the default.
        EXPECT_GE(std::lround(percent), 35) << variant_name(product) << " keeps " << percent << " %";
        EXPECT_LE(std::lround(percent), 43) << variant_name(product) << " keeps " << percent << " %";
    }
}

// Equal counts do not mean equal bytes: wendora and dask both differ from the default in 37 words,
// yet misc_short_pair_a[0] differs between them, and fenwo and pelta, at 39 each, are in separate
// groups for this section too.
TEST(block_relations, default_differs_from_each_product_in_37_or_39_words_of_misc_params) {
    const struct {
        variant v;
        std::size_t words;
    } cases[] = {{variant::kestrimond, 37},
                 {variant::wendora, 37},
                 {variant::dask, 37},
                 {variant::fenwo, 39},
                 {variant::pelta, 39}};
    for (const auto& c : cases) {
        EXPECT_EQ(differing_words(variant::default_variant, c.v, part_named("misc_params")), c.words)
            << variant_name(c.v);
    }
}

}  // namespace
}  // namespace velsora_test
