// Where variants that share most of a section differ in it: exactly these
// values or fields, and no other.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/data/variant_relations.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using namespace variant_initials;

/* Two variants, a part of the block, and the full names of what differs between them in it. */
struct near_copy {
    variant a;
    variant b;
    const char* part;
    // Compared as a whole vector, so the order of the names and any repeated name count too, not
    // just which names occur.
    std::vector<std::string> differing;
};

/* The names of the elements first..last of a field, as differing_values names them. */
std::vector<std::string> elements(const std::string& field, std::size_t first, std::size_t last) {
    // Both ends are included: first 0 and last 1 give the names ending in [0] and [1]. A first
    // above last gives an empty list.
    std::vector<std::string> names;
    for (std::size_t i = first; i <= last; ++i) names.push_back(field + "[" + std::to_string(i) + "]");
    return names;
}

// The first list is taken by value, so the caller's vector stays as it was, and the names of b
// follow those of a in their own order.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(near_copies, differ_in_exactly_these_values) {
    // An expected list is complete: a value that differs without being named fails the case just
    // as a named value that does not differ. The misc_params case names seven values, four bytes
    // and three floats, where misc_params_test sees the same pair as four words, because the bytes
    // share one.
    const near_copy cases[] = {
        {F,
         K,
         "exposure_table",
         {"exposure_table.exposure_rows[329].gain_q8", "exposure_table.exposure_rows[329].line_count"}},
        {K, P, "scalar_params", elements("scalar_params.level_pair", 0, 1)},
        {F, P, "level_sets",
         joined(elements("level_sets.levels_a", 1, 6), elements("level_sets.levels_b", 1, 8))},
        {D, K, "double_tables[4]", {"double_tables[4].pair_b[0]"}},
        {F, P, "misc_params",
         joined(elements("misc_params.misc_bytes", 0, 3), elements("misc_params.misc_float_triple", 0, 2))},
    };
    for (const near_copy& c : cases) {
        EXPECT_EQ(differing_value_names(c.a, c.b, part_named(c.part)), c.differing)
            << variant_name(c.a) << " against " << variant_name(c.b) << " in " << c.part;
    }
}

TEST(near_copies, differ_in_exactly_these_fields) {
    // Here a field is named once however many of its elements differ, so tone_entries stands for
    // the whole curve. The curves listed must agree with the shapes placed in shared_tables_test,
    // where P has the common shape at the last curve and K and F have others.
    const near_copy cases[] = {
        {D,
         P,
         "tone_curve_sets",
         {"tone_curve_sets.tone_set_a_bounds", "tone_curve_sets.tone_set_a_quad",
          "tone_curve_sets.tone_set_b_bounds", "tone_curve_sets.tone_set_b_quad"}},
        {K, P, "tone_curve_sets", {"tone_curve_sets.tone_set_b_curves[3].tone_entries"}},
        {F,
         P,
         "tone_curve_sets",
         {"tone_curve_sets.tone_curve_flags", "tone_curve_sets.tone_set_b_curves[3].tone_entries"}},
    };
    for (const near_copy& c : cases) {
        EXPECT_EQ(differing_fields(copied_block(c.a), copied_block(c.b), part_named(c.part)), c.differing)
            << variant_name(c.a) << " against " << variant_name(c.b) << " in " << c.part;
    }
}

TEST(near_copies, wendora_takes_kestrimonds_exposure_rows_up_to_row_218) {
    const std::vector<std::string> differing =
        differing_value_names(W, K, part_named("exposure_table.exposure_rows"));
    // Calling front on an empty vector is undefined, so the test has to stop here if the two
    // variants hold the same rows.
    ASSERT_FALSE(differing.empty());
    // With the names in row order, a first difference in row 218 means that rows 0 to 217 are
    // equal. Nothing is said about the rows after it.
    EXPECT_TRUE(differing.front().starts_with("exposure_table.exposure_rows[218].")) << differing.front();
}

TEST(near_copies, products_depart_from_the_default_ycbcr_matrices_in_entries_5_to_8_only) {
    const auto entry = [](std::size_t i) { return "ycbcr_matrices[" + std::to_string(i) + "]"; };
    constexpr std::size_t ENTRIES = 13;
    // Ties the 13 entries to the layout: entry 12 must end where the whole field ends. Without
    // this a longer field would leave its last entries unchecked.
    ASSERT_EQ(part_named(entry(ENTRIES - 1)).end, part_named("ycbcr_matrices").end);
    for (variant product : all_variants) {
        // The default compared with itself has no differences and would fail at entries 5 to 8.
        if (product == D) continue;
        for (std::size_t i = 0; i < ENTRIES; ++i) {
            const bool departs = i >= 5 && i <= 8;
            // The check works both ways: entries 0 to 4 and 9 to 12 must be byte-identical to the
            // default's, and each of 5 to 8 must differ in at least one byte.
            EXPECT_EQ(part_bytes(D, entry(i)) != part_bytes(product, entry(i)), departs)
                << variant_name(product) << " " << entry(i);
        }
    }
}

}  // namespace
}  // namespace velsora_test
