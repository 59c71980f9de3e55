// Tables that variants share or keep apart value by value: the tone curves,
// four shapes placed curve by curve, and the shading meshes of the four
// distinct mesh sets.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/data/variant_relations.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using namespace variant_initials;

enum class shape { common, slow_start, plateau, fast_start };
// Indexed by the numeric value of shape, so the labels must stay in the order of the enumerators.
constexpr const char* shape_label[] = {"common", "slow_start", "plateau", "fast_start"};

constexpr const char* curves[] = {
    "tone_curve_sets.tone_set_a_curves[0]", "tone_curve_sets.tone_set_a_curves[1]",
    "tone_curve_sets.tone_set_a_curves[2]", "tone_curve_sets.tone_set_b_curves[0]",
    "tone_curve_sets.tone_set_b_curves[1]", "tone_curve_sets.tone_set_b_curves[2]",
    "tone_curve_sets.tone_set_b_curves[3]",
};
// Positions in curves, not curve numbers within a set: 2 is tone_set_a_curves[2], 5 is
// tone_set_b_curves[2] and 6 is tone_set_b_curves[3]. Reordering curves means changing these as
// well.
constexpr std::size_t A2 = 2;
constexpr std::size_t B2 = 5;
constexpr std::size_t B3 = 6;

/* Which shape each variant places at A2 (and so B2) and at B3; all other curves are common. */
struct placement {
    variant v;
    shape a2;
    shape b3;
};

TEST(shared_tables, tone_curves_of_one_shape_are_equal_and_curves_of_two_shapes_differ) {
    const placement placements[] = {
        {D, shape::common, shape::common},         {K, shape::common, shape::plateau},
        {W, shape::slow_start, shape::fast_start}, {F, shape::common, shape::fast_start},
        {P, shape::common, shape::common},         {DA, shape::slow_start, shape::fast_start},
    };
    struct placed {
        variant v;
        std::size_t curve;
        // The shape the table claims for this curve, set against the bytes actually read.
        shape s;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<placed> placed_curves;
    for (const placement& p : placements) {
        for (std::size_t c = 0; c < std::size(curves); ++c) {
            // For W this gives slow_start at positions 2 and 5, fast_start at 6 and common at the
            // other four.
            const shape s = c == A2 || c == B2 ? p.a2 : c == B3 ? p.b3 : shape::common;
            placed_curves.push_back({p.v, c, s, part_bytes(p.v, curves[c])});
        }
    }
    for (std::size_t i = 0; i < placed_curves.size(); ++i) {
        // Six variants with seven curves make 42 entries, and starting at i + 1 compares each of
        // the 861 pairs once, within a variant as well as across variants.
        for (std::size_t j = i + 1; j < placed_curves.size(); ++j) {
            const placed& a = placed_curves[i];
            const placed& b = placed_curves[j];
            // Equality must hold exactly where the shapes match. The shape names are only labels
            // here: the test proves how the curves group, not what any of them looks like.
            EXPECT_EQ(a.bytes == b.bytes, a.s == b.s)
                << variant_name(a.v) << " " << curves[a.curve] << " (" << shape_label[static_cast<int>(a.s)]
                << ") against " << variant_name(b.v) << " " << curves[b.curve] << " ("
                << shape_label[static_cast<int>(b.s)] << ")";
        }
    }
}

TEST(shared_tables, distinct_mesh_sets_differ_in_every_gain_but_the_shared_centres) {
    // The plane's dimensions come from the layout table instead of fixed numbers, and the ones of
    // plane_0 are used for all four planes.
    const auto& plane_0 =
        velsora::layout::field_table[*velsora::layout::find_field("shading_meshes[0].plane_0")];
    // Stops before the division below, which a row length of zero would make undefined.
    ASSERT_GT(plane_0.row_length, 0u);
    const std::size_t rows = plane_0.count / plane_0.row_length;
    // Evaluated from left to right in whole numbers: with 13 rows of 17 this is 13 / 2 * 17 + 17 /
    // 2 = 102 + 8 = 110.
    const std::size_t centre = rows / 2 * plane_0.row_length + plane_0.row_length / 2;
    constexpr std::array<variant, 4> sets = {D, K, W, F};
    for (std::size_t a = 0; a < sets.size(); ++a) {
        for (std::size_t b = a + 1; b < sets.size(); ++b) {
            // Kestrimond and wendora hold the same centre gain in plane_0 to plane_2.
            const bool centres_shared = sets[a] == K && sets[b] == W;
            for (std::size_t plane = 0; plane < 4; ++plane) {
                const std::string name = "shading_meshes[0].plane_" + std::to_string(plane);
                std::set<std::size_t> equal;
                // Starts with every element taken as equal and strikes out those reported as
                // different, so what remains are the matches that differing_values does not list.
                for (std::size_t e = 0; e < plane_0.count; ++e) equal.insert(e);
                for (const block_value& value :
                     differing_values(copied_block(sets[a]), copied_block(sets[b]), part_named(name))) {
                    equal.erase(value.element);
                }
                // Expects just the centre for K against W in the first three planes and no match
                // anywhere else. Comparing whole sets makes a failure show all the unexpected
                // elements at once.
                const std::set<std::size_t> shared =
                    centres_shared && plane < 3 ? std::set<std::size_t>{centre} : std::set<std::size_t>{};
                EXPECT_EQ(equal, shared)
                    << variant_name(sets[a]) << " / " << variant_name(sets[b]) << " " << name;
            }
        }
    }
}

}  // namespace
}  // namespace velsora_test
