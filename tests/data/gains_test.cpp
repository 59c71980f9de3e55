// The channel gains and their reference points as load_velsora copies them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using namespace variant_initials;

// Checks the channel gains and reference points of each variant's copied block: six triplets of
// floats, followed by ten records that hold a point and an adjust pair. Single values are compared
// with literals, and the repeated points and the records with an adjustment are fixed by variant.
// The two sections are tied together by multiplying every triplet with every point, which shows
// which gains bring which point back to 1.0. Changing a gain or a point can thus alter the
// expected pairs as well as the literal values.
constexpr std::size_t TRIPLETS = 6;
constexpr std::size_t RECORDS = 10;

constexpr std::size_t triplet(std::size_t k)
{
    return 1484 + 12 * k;
}

// Six triplets of 12 bytes end at 1484 + 72 = 1556, where record 0 starts. A record is four
// floats: the point at +0 and +4, the adjust pair at +8 and +12.
constexpr std::size_t record(std::size_t k)
{
    return 1556 + 16 * k;
}

// Record 0 needs one point value because both of its floats are equal; record 3 needs two.
struct gains_case {
    variant v;
    float triplet0[3];
    float triplet1_channel2;
    float record0_point;
    float record3_point[2];
};

TEST(channel_gains, telling_values_of_each_variant)
{
    const gains_case cases[] = {
        {D, {1.1494f, 1.0f, 2.381f}, 1.7857f, 1.0f, {1.01f, 0.36f}},
        {K, {1.162f, 1.0f, 2.141f}, 1.272f, 1.03f, {0.956f, 0.402f}},
        {W, {1.203f, 1.0f, 2.171f}, 1.272f, 1.03f, {0.901f, 0.365f}},
        {F, {1.162f, 1.0f, 2.141f}, 1.322f, 1.03f, {0.98f, 0.38f}},
        {P, {1.103f, 1.0f, 2.171f}, 1.272f, 1.03f, {0.98f, 0.38f}},
        {DA, {1.203f, 1.0f, 2.171f}, 1.272f, 1.03f, {0.901f, 0.365f}},
    };
    for (const gains_case& c : cases) {
        SCOPED_TRACE(variant_name(c.v));
        const std::vector<std::uint8_t>& bytes = copied_block(c.v);
        for (std::size_t channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(read_at<float>(bytes, triplet(0) + 4 * channel), c.triplet0[channel])
                << "channel " << channel;
        }
        EXPECT_EQ(read_at<float>(bytes, triplet(1) + 8), c.triplet1_channel2);
        EXPECT_EQ(read_at<float>(bytes, record(0)), c.record0_point);
        EXPECT_EQ(read_at<float>(bytes, record(0) + 4), c.record0_point);
        EXPECT_EQ(read_at<float>(bytes, record(3)), c.record3_point[0]);
        EXPECT_EQ(read_at<float>(bytes, record(3) + 4), c.record3_point[1]);
    }
}

TEST(channel_gains, channel_1_is_unit_and_triplet_4_is_unit_gain)
{
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        // Channel 1 sits at +4 and is 1.0 in each triplet, which is why the pairing of gains and
        // points looks at channels 0 and 2 only.
        for (std::size_t k = 0; k < TRIPLETS; ++k) {
            EXPECT_EQ(read_at<float>(bytes, triplet(k) + 4), 1.0f) << "triplet " << k;
        }
        EXPECT_EQ(read_at<float>(bytes, triplet(4)), 1.0f);
        EXPECT_EQ(read_at<float>(bytes, triplet(4) + 8), 1.0f);
    }
}

using reciprocal_pairs = std::set<std::pair<std::size_t, std::size_t>>;

/* The (triplet, record) pairs whose gains bring the point to 1.0 within 0.001 in both channels. */
reciprocal_pairs reciprocals_in(const std::vector<std::uint8_t>& bytes)
{
    // Tries all 60 combinations, so one triplet may pair with several points and one point with
    // several triplets.
    reciprocal_pairs pairs;
    for (std::size_t t = 0; t < TRIPLETS; ++t) {
        for (std::size_t r = 0; r < RECORDS; ++r) {
            // Widening to double keeps float rounding of the product out of the narrow tolerance.
            const double channel0 =
                double{read_at<float>(bytes, triplet(t))} * read_at<float>(bytes, record(r));
            const double channel2 =
                double{read_at<float>(bytes, triplet(t) + 8)} * read_at<float>(bytes, record(r) + 4);
            // Rounded gains seldom give exactly 1.0, hence the tolerance. Gains 1.1494 and 2.381
            // would undo a point 0.87, 0.42, with products of about 0.99998 and 1.00002. Unit
            // gains on a point 1.03, 1.03 miss by 0.03 and form no pair.
            if (std::abs(channel0 - 1.0) <= 0.001 && std::abs(channel2 - 1.0) <= 0.001) {
                pairs.insert({t, r});
            }
        }
    }
    return pairs;
}

TEST(channel_gains, triplets_undo_exactly_these_points)
{
    // The default's records 8 and 9 repeat the points of records 1 and 7; triplet 5 undoes no point anywhere,
    // and triplet 4 matches point 0 only where that point is 1, 1.
    const reciprocal_pairs default_pairs = {{0, 4}, {1, 7}, {1, 9}, {2, 3}, {3, 1}, {3, 8}, {4, 0}};
    const std::pair<variant, reciprocal_pairs> cases[] = {
        {D, default_pairs}, {K, {{2, 3}}}, {W, {}}, {F, {{2, 3}}}, {P, {}}, {DA, {}},
    };
    for (const auto& [v, expected] : cases) {
        // Compares whole sets, so an extra pair fails just as a missing one does.
        EXPECT_EQ(reciprocals_in(copied_block(v)), expected) << variant_name(v);
    }
}

TEST(reference_points, only_record_0_has_equal_point_values)
{
    for (variant v : all_variants) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        for (std::size_t k = 0; k < RECORDS; ++k) {
            // The comparison is exact and works both ways: record 0 must hold equal floats and the
            // other records different ones.
            EXPECT_EQ(read_at<float>(bytes, record(k)) == read_at<float>(bytes, record(k) + 4), k == 0)
                << variant_name(v) << " record " << k;
        }
    }
}

TEST(reference_points, pelta_alone_repeats_records_4_and_7)
{
    // Only these three variants are compared; the test makes no statement about the others.
    for (variant v : {K, F, P}) {
        for (auto [later, earlier] : {std::pair{5, 4}, std::pair{8, 7}}) {
            // The 8 bytes cover the point and leave out the adjust pair, so records count as
            // repeated even if their adjustments differ.
            EXPECT_EQ(repeats(v, span_at(record(later), 8), record(earlier)), v == P)
                << variant_name(v) << " record " << later;
        }
    }
}

TEST(reference_points, adjust_departs_from_unit_only_where_tuned)
{
    const std::pair<variant, std::set<std::size_t>> cases[] = {
        {D, {3, 4, 5, 6}}, {K, {}}, {W, {4, 5}}, {F, {}}, {P, {}}, {DA, {4, 5}},
    };
    for (const auto& [v, adjusted] : cases) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        std::set<std::size_t> found;
        for (std::size_t k = 0; k < RECORDS; ++k) {
            const float first = read_at<float>(bytes, record(k) + 8);
            const float second = read_at<float>(bytes, record(k) + 12);
            // Both limits are inclusive and actually reached, 1.02 by record 5 of W and 0.92 by
            // record 6 of D. They are float literals, so the stored values compare equal to them.
            EXPECT_TRUE(first >= 0.92f && first <= 1.02f && second >= 0.92f && second <= 1.02f)
                << variant_name(v) << " record " << k;
            // One value other than exactly 1.0 is enough to count the record as adjusted.
            if (first != 1.0f || second != 1.0f) {
                found.insert(k);
            }
        }
        EXPECT_EQ(found, adjusted) << variant_name(v);
    }
    // The sets above tell which records are adjusted but not by how much, so a few values are
    // pinned here.
    const std::vector<std::uint8_t>& wendora = copied_block(W);
    EXPECT_EQ(read_at<float>(wendora, record(4) + 8), 0.95f);
    EXPECT_EQ(read_at<float>(wendora, record(5) + 12), 1.02f);
    EXPECT_EQ(read_at<float>(copied_block(D), record(6) + 12), 0.92f);
}

}  // namespace
}  // namespace velsora_test
