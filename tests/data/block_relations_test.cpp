// How the six variants relate over the whole block: which of them hold equal
// bytes section by section, the five words between wendora and dask, the 288
// between fenwo and pelta, and how much of the default each product keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

#define SECTION(name) \
    #name, span_at(offsetof(velsora::zsl_tuning_block, name), sizeof(velsora::zsl_tuning_block::name))

constexpr char TOP_ALONE[] = "default / kestrimond = wendora = fenwo = pelta = dask";
constexpr char ALL_EQUAL[] = "default = kestrimond = wendora = fenwo = pelta = dask";
constexpr char FOUR_SETS[] = "default / kestrimond / wendora = dask / fenwo = pelta";
constexpr char FIVE_SETS[] = "default / kestrimond / wendora = dask / fenwo / pelta";
constexpr char KESTRIMOND_PELTA[] = "default / kestrimond = pelta / wendora = dask / fenwo";
constexpr char ALL_DIFFER[] = "default / kestrimond / wendora / fenwo / pelta / dask";
constexpr char THREE_SETS[] = "default / kestrimond = wendora = dask / fenwo = pelta";

const stretch_groups section_table[] = {
    {SECTION(header_word), TOP_ALONE},
    {SECTION(colour_matrix_sets), FOUR_SETS},
    {SECTION(matrix_sets_tail), ALL_EQUAL},
    {SECTION(chroma_luma_sets), FOUR_SETS},
    {SECTION(ycbcr_matrices), TOP_ALONE},
    {SECTION(channel_gains), FIVE_SETS},
    {SECTION(reference_points), FIVE_SETS},
    {SECTION(byte_range_sets), KESTRIMOND_PELTA},
    {SECTION(scalar_params), ALL_DIFFER},
    {SECTION(exposure_table), KESTRIMOND_PELTA},
    {SECTION(misc_params), ALL_DIFFER},
    {SECTION(tone_curve_sets), FIVE_SETS},
    {SECTION(level_sets), FIVE_SETS},
    {SECTION(double_tables), TOP_ALONE},
    {SECTION(shading_meshes), FOUR_SETS},
    {SECTION(float_kernel_section), TOP_ALONE},
    {SECTION(edge_kernel_section), FOUR_SETS},
    {SECTION(twin_float_section), "default / kestrimond / wendora = fenwo = pelta = dask"},
    {SECTION(window_section), THREE_SETS},
    {SECTION(step_curve_section), THREE_SETS},
    {SECTION(falloff_section_a), THREE_SETS},
    {SECTION(falloff_section_b), FOUR_SETS},
    {SECTION(tail_param_section), FOUR_SETS},
    {SECTION(twin_level_section), TOP_ALONE},
    {SECTION(tail_scalar_section), ALL_EQUAL},
    {SECTION(entry_table_section), "default = wendora = fenwo = pelta = dask / kestrimond"},
    {SECTION(offset_section), "default = fenwo = pelta / kestrimond = wendora = dask"},
    {SECTION(closing_floats), ALL_EQUAL},
};

TEST(block_relations, sections_group_the_variants_as_tuned)
{
    std::size_t covered = 0;
    for (const stretch_groups& s : section_table) {
        ASSERT_EQ(s.span.begin, covered) << s.stretch << " does not follow the section before it";
        covered = s.span.end;
        expect_groups(s);
    }
    EXPECT_EQ(covered, ZSL_BLOCK_SIZE);
}

constexpr std::size_t BLOCK_WORDS = ZSL_BLOCK_SIZE / 4;
static_assert(BLOCK_WORDS == 9742);

TEST(block_relations, wendora_and_dask_differ_in_five_words)
{
    EXPECT_EQ(differing_words(variant::wendora, variant::dask, {0, ZSL_BLOCK_SIZE}),
              (std::vector<std::size_t>{1880, 1892, 1900, 1904, 6048}));
}

TEST(block_relations, fenwo_and_pelta_differ_in_288_words)
{
    EXPECT_EQ(differing_words(variant::fenwo, variant::pelta, {0, ZSL_BLOCK_SIZE}).size(), 288u);
}

TEST(block_relations, each_product_keeps_35_to_43_percent_of_the_default_words)
{
    for (variant product : all_variants) {
        if (product == variant::default_variant) continue;
        const std::size_t differing =
            differing_words(variant::default_variant, product, {0, ZSL_BLOCK_SIZE}).size();
        const double percent = 100.0 * static_cast<double>(BLOCK_WORDS - differing) / BLOCK_WORDS;
        RecordProperty(std::string("shared_percent_") + variant_name(product), std::to_string(percent));
        EXPECT_GE(std::lround(percent), 35) << variant_name(product) << " keeps " << percent << " %";
        EXPECT_LE(std::lround(percent), 43) << variant_name(product) << " keeps " << percent << " %";
    }
}

}  // namespace
}  // namespace velsora_test
