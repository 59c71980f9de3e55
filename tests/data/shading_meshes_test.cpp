// The lens-shading gain meshes as the host reads them: five records of four
// 13 x 17 gain planes from block offset 18304, one mesh set per variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

constexpr std::size_t FIRST_RECORD = 18304;
// A four-byte point count followed by four planes: 4 + 4 * 884 = 3540.
constexpr std::size_t RECORD_SIZE = 3540;
// 13 * 17 = 221 gains of four bytes each.
constexpr std::size_t PLANE_SIZE = 884;
constexpr std::size_t RECORDS = 5;
constexpr std::size_t PLANES = 4;
constexpr std::size_t ROWS = 13;
constexpr std::size_t COLUMNS = 17;
constexpr std::size_t POINTS = ROWS * COLUMNS;
// The middle point, row 6 of 0..12 and column 8 of 0..16, which is element 110.
constexpr std::size_t CENTRE = 6 * COLUMNS + 8;

std::size_t record_offset(std::size_t record) {
    return FIRST_RECORD + RECORD_SIZE * record;
}

// Skips the count word, then whole planes, then gains. The last gain of all, record 4, plane 3,
// element 220, is at 32464 + 4 + 2652 + 880 = 36000. The indices are not checked, so a plane of 4
// would run into the following record.
std::size_t gain_offset(std::size_t record, std::size_t plane, std::size_t element) {
    return record_offset(record) + 4 + PLANE_SIZE * plane + 4 * element;
}

/* One gain plane of the copied block, element 17 * row + column. */
struct gain_plane {
    std::array<float, POINTS> gains;

    // Copies the gains out of the block, so the statistics below work on the plane's own array and
    // need no offsets.
    gain_plane(variant v, std::size_t record, std::size_t plane) {
        for (std::size_t e = 0; e < POINTS; ++e)
            gains[e] = read_at<float>(copied_block(v), gain_offset(record, plane, e));
    }
    float at(std::size_t row, std::size_t column) const { return gains[row * COLUMNS + column]; }

    double mean() const {
        // The sum is kept in double so that rounding over 221 additions stays far below the 0.0005
        // the mean is later held to.
        double sum = 0;
        for (float gain : gains) sum += gain;
        return sum / POINTS;
    }
    /* Mean distance between the points e and e + stride, for the e the predicate admits. */
    template <class Admit>
    double mean_step(std::size_t stride, Admit admit) const {
        double sum = 0;
        std::size_t count = 0;
        // The bound on e + stride keeps the second point inside the plane, and the predicate drops
        // pairs that are no neighbours. If it admitted none, the result would be 0 / 0, a NaN,
        // which expect_within rejects because both its comparisons are then false.
        for (std::size_t e = 0; e + stride < POINTS; ++e) {
            if (!admit(e)) continue;
            sum += std::fabs(double{gains[e]} - gains[e + stride]);
            ++count;
        }
        return sum / count;
    }
    double row_step() const {
        // The last column is left out because its successor is the first point of the next row:
        // element 16 and element 17 lie at opposite edges. That leaves 13 * 16 = 208 pairs.
        return mean_step(1, [](std::size_t e) { return e % COLUMNS != COLUMNS - 1; });
    }
    double column_step() const {
        // No filter is needed, since the bound in mean_step already stops at element 203, the end
        // of row 11, leaving 12 * 17 = 204 pairs.
        return mean_step(COLUMNS, [](std::size_t) { return true; });
    }
    /* The step between neighbouring rows if the plane were read with 13 points to a row. */
    double misread_row_step() const {
        // In a plane of 17 columns a stride of 13 pairs points far apart: element 0 with column 13
        // of the same row, element 4 with column 0 of the next. The step therefore comes out much
        // larger than between true neighbours, which shows that the row length is 17.
        return mean_step(ROWS, [](std::size_t) { return true; });
    }

    double left_right_asymmetry() const {
        double sum = 0;
        // Columns 0 to 7 are paired with 16 down to 9. Column 8 is its own mirror image and is
        // left out, so the divisor is 13 * 8 = 104.
        for (std::size_t r = 0; r < ROWS; ++r)
            for (std::size_t c = 0; c < COLUMNS / 2; ++c)
                sum += std::fabs(double{at(r, c)} - at(r, COLUMNS - 1 - c));
        return sum / (ROWS * (COLUMNS / 2));
    }
    double top_bottom_asymmetry() const {
        double sum = 0;
        // Rows 0 to 5 are paired with 12 down to 7, and the middle row 6 is left out, giving 6 *
        // 17 = 102 pairs.
        for (std::size_t r = 0; r < ROWS / 2; ++r)
            for (std::size_t c = 0; c < COLUMNS; ++c)
                sum += std::fabs(double{at(r, c)} - at(ROWS - 1 - r, c));
        return sum / ((ROWS / 2) * COLUMNS);
    }
};

// Copying the bytes gives the stored pattern without breaking the aliasing rules. Equal patterns
// are stricter than equal floats, for which 0.0 and -0.0 would pass as the same.
std::uint32_t bits(float value) {
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

std::string where(variant v, std::size_t record, std::size_t plane) {
    return std::string(variant_name(v)) + " record " + std::to_string(record) + " plane_" +
           std::to_string(plane);
}

TEST(shading_meshes, every_record_opens_with_its_point_count) {
    for (variant v : all_variants) {
        // The offsets are written out rather than taken from record_offset, so that a wrong
        // FIRST_RECORD or RECORD_SIZE cannot shift the test along with it. The expected 221 is 13
        // * 17.
        for (std::size_t offset : {18304u, 21844u, 25384u, 28924u, 32464u}) {
            EXPECT_EQ(read_at<std::int32_t>(copied_block(v), offset), 221)
                << variant_name(v) << " at " << offset;
        }
    }
}

TEST(shading_meshes, the_five_records_of_a_variant_are_byte_identical) {
    for (variant v : all_variants) {
        for (std::size_t record = 1; record < RECORDS; ++record) {
            // Records 1 to 4 are each compared with record 0, count word included. The tests
            // further down that read only record 0 rely on this to speak for all five.
            EXPECT_TRUE(repeats(v, span_at(record_offset(0), RECORD_SIZE), record_offset(record)))
                << variant_name(v) << " record " << record;
        }
    }
}

TEST(shading_meshes, kestrimond_centres_are_stored_as_exactly_one) {
    const std::vector<std::uint8_t>& block = copied_block(variant::kestrimond);
    // The bytes of 1.0f, 0x3F800000, in little-endian order.
    const std::array<std::uint8_t, 4> one = {0x00, 0x00, 0x80, 0x3F};
    for (std::size_t record = 0; record < RECORDS; ++record) {
        for (std::size_t plane = 0; plane < PLANES; ++plane) {
            const auto centre = block.begin() + gain_offset(record, plane, CENTRE);
            EXPECT_TRUE(std::equal(one.begin(), one.end(), centre))
                << where(variant::kestrimond, record, plane);
        }
    }
}

/* Values the host finds at telling points: the floor of a plane off its centre, corners, the one dip. */
struct telling_gain {
    variant v;
    std::size_t plane;
    std::size_t element;
    float gain;
};

TEST(shading_meshes, telling_gains_in_every_record) {
    // Elements 0, 16, 204 and 220 are the four corners of a plane. Element 127 is row 7, column 8,
    // one row below the centre; in plane_3 of wendora and dask the gain is 1.0 there while the
    // centre is slightly higher.
    const telling_gain cases[] = {
        {variant::wendora, 3, 127, 1.0f},
        {variant::wendora, 3, CENTRE, 1.002331f},
        {variant::dask, 3, 127, 1.0f},
        {variant::dask, 3, CENTRE, 1.002331f},
        {variant::default_variant, 0, 0, 2.840779f},
        {variant::default_variant, 0, 16, 2.954604f},
        {variant::default_variant, 0, 204, 2.871284f},
        {variant::default_variant, 0, 220, 2.999400f},
        // Column 2 of fenwo's plane_3 falls from row 5 to row 4 on its way out.
        {variant::fenwo, 3, 4 * COLUMNS + 2, 1.502214f},
        {variant::fenwo, 3, 5 * COLUMNS + 2, 1.505442f},
        {variant::pelta, 3, 4 * COLUMNS + 2, 1.502214f},
        {variant::pelta, 3, 5 * COLUMNS + 2, 1.505442f},
    };
    for (const telling_gain& c : cases) {
        for (std::size_t record = 0; record < RECORDS; ++record) {
            // There is no tolerance, so a literal needs enough decimals to round to exactly the
            // stored float. On a failure the two bit patterns are printed.
            EXPECT_EQ(bits(read_at<float>(copied_block(c.v), gain_offset(record, c.plane, c.element))),
                      bits(c.gain))
                << where(c.v, record, c.plane) << " element " << c.element;
        }
    }
}

TEST(shading_meshes, the_last_gain_ends_where_the_next_section_begins) {
    // Bytes 36000..36003 hold corner 220 of plane_3 in record 4, in these
    // sets the largest gain of the plane.
    EXPECT_EQ(read_at<float>(copied_block(variant::default_variant), 36000), 2.440291f);
    // The same value stands in plane_cases as the maximum of fenwo's plane_3 at element 220; that
    // table reads record 0, this test the far end of record 4.
    EXPECT_EQ(read_at<float>(copied_block(variant::fenwo), 36000), 2.470232f);
    EXPECT_EQ(read_at<float>(copied_block(variant::pelta), 36000), 2.470232f);
}

TEST(shading_meshes, variants_share_the_mesh_sets_in_pairs) {
    // The end is one past the last record, 18304 + 5 * 3540 = 36004, so the comparison covers all
    // five records with their count words.
    const byte_span meshes = {record_offset(0), record_offset(RECORDS)};
    EXPECT_TRUE(same_bytes(variant::wendora, variant::dask, meshes));
    EXPECT_TRUE(same_bytes(variant::fenwo, variant::pelta, meshes));
}

TEST(shading_meshes, distinct_sets_differ_in_every_gain_but_the_shared_centres) {
    // One variant stands for each distinct set; dask and pelta are left out because they repeat
    // wendora and fenwo and would be equal in every gain.
    const std::array<variant, 4> sets = {variant::default_variant, variant::kestrimond, variant::wendora,
                                         variant::fenwo};
    for (std::size_t a = 0; a < sets.size(); ++a) {
        for (std::size_t b = a + 1; b < sets.size(); ++b) {
            // Kestrimond and wendora both hold exactly 1.0 at the centre of plane_0..plane_2.
            const bool centres_shared = sets[a] == variant::kestrimond && sets[b] == variant::wendora;
            for (std::size_t plane = 0; plane < PLANES; ++plane) {
                const gain_plane first(sets[a], 0, plane);
                const gain_plane second(sets[b], 0, plane);
                for (std::size_t e = 0; e < POINTS; ++e) {
                    const bool shared = centres_shared && plane < 3 && e == CENTRE;
                    // Fails on an unexpected match as well as on a missing one. In plane_3 the
                    // centres of kestrimond and wendora do differ, 1.0 against 1.002331, hence the
                    // limit to planes below 3.
                    EXPECT_EQ(first.gains[e] == second.gains[e], shared)
                        << variant_name(sets[a]) << " / " << variant_name(sets[b]) << " plane_" << plane
                        << " element " << e << ": " << first.gains[e] << " and " << second.gains[e];
                }
            }
        }
    }
}

/* What a plane of a mesh set shows: centre, extremes with their elements, mean to three decimals. */
struct plane_statistics {
    variant v;
    std::size_t plane;
    float centre;
    float minimum;
    std::size_t minimum_element;
    float maximum;
    std::size_t maximum_element;
    double mean;
};

// Dask and pelta need no rows, as their meshes equal those of wendora and fenwo. Wendora's plane_3
// is the one row whose minimum is away from the centre, at element 127.
constexpr plane_statistics plane_cases[] = {
    {variant::default_variant, 0, 1.015019f, 1.015019f, CENTRE, 2.999400f, 220, 1.696},
    {variant::default_variant, 1, 1.012141f, 1.012141f, CENTRE, 2.793577f, 220, 1.579},
    {variant::default_variant, 2, 1.013758f, 1.013758f, CENTRE, 2.731111f, 220, 1.582},
    {variant::default_variant, 3, 1.018304f, 1.018304f, CENTRE, 2.440291f, 220, 1.459},
    {variant::kestrimond, 0, 1.0f, 1.0f, CENTRE, 2.994737f, 0, 1.765},
    {variant::kestrimond, 1, 1.0f, 1.0f, CENTRE, 2.686070f, 204, 1.623},
    {variant::kestrimond, 2, 1.0f, 1.0f, CENTRE, 2.713368f, 204, 1.630},
    {variant::kestrimond, 3, 1.0f, 1.0f, CENTRE, 2.424158f, 16, 1.510},
    {variant::wendora, 0, 1.0f, 1.0f, CENTRE, 2.979867f, 220, 1.766},
    {variant::wendora, 1, 1.0f, 1.0f, CENTRE, 2.588197f, 220, 1.577},
    {variant::wendora, 2, 1.0f, 1.0f, CENTRE, 2.577610f, 220, 1.584},
    {variant::wendora, 3, 1.002331f, 1.0f, 127, 2.384529f, 16, 1.500},
    {variant::fenwo, 0, 1.007849f, 1.007849f, CENTRE, 3.074544f, 220, 1.805},
    {variant::fenwo, 1, 1.008579f, 1.008579f, CENTRE, 2.597549f, 16, 1.628},
    {variant::fenwo, 2, 1.009724f, 1.009724f, CENTRE, 2.618466f, 0, 1.623},
    {variant::fenwo, 3, 1.009061f, 1.009061f, CENTRE, 2.470232f, 220, 1.536},
};

// Both bounds are included. The expectation is not fatal, so a plane that misses one range is
// still checked against the others.
void expect_within(double value, double low, double high, const char* what) {
    EXPECT_TRUE(value >= low && value <= high) << what << " " << value << " outside " << low << ".." << high;
}

TEST(shading_meshes, every_plane_shows_its_tuned_statistics) {
    for (const plane_statistics& c : plane_cases) {
        SCOPED_TRACE(where(c.v, 0, c.plane));
        const gain_plane plane(c.v, 0, c.plane);
        const auto lowest = std::min_element(plane.gains.begin(), plane.gains.end());
        const auto highest = std::max_element(plane.gains.begin(), plane.gains.end());

        EXPECT_EQ(plane.gains[CENTRE], c.centre);
        EXPECT_EQ(*lowest, c.minimum);
        EXPECT_EQ(std::size_t(lowest - plane.gains.begin()), c.minimum_element);
        // min_element returns the first of equal values, so only this count proves that the lowest
        // gain occurs nowhere else. In kestrimond it means that no gain but the centre is exactly
        // 1.0.
        EXPECT_EQ(std::count(plane.gains.begin(), plane.gains.end(), *lowest), 1);
        EXPECT_EQ(*highest, c.maximum);
        EXPECT_EQ(std::size_t(highest - plane.gains.begin()), c.maximum_element);
        EXPECT_EQ(std::count(plane.gains.begin(), plane.gains.end(), *highest), 1);
        // Half a unit of the third decimal, the precision to which the table gives the mean.
        EXPECT_NEAR(plane.mean(), c.mean, 0.0005);
        expect_within(plane.row_step(), 0.08, 0.17, "average step along a row");
        expect_within(plane.column_step(), 0.08, 0.17, "average step along a column");
        // This range lies wholly above the 0.08 to 0.17 of the two steps before it, so a plane
        // laid out with 13 points to a row could not pass all three checks.
        expect_within(plane.misread_row_step(), 0.25, 0.55, "average row step read 13 points to a row");
        expect_within(plane.left_right_asymmetry(), 0.01, 0.09, "left/right mirror difference");
        expect_within(plane.top_bottom_asymmetry(), 0.01, 0.09, "top/bottom mirror difference");
    }
}

/* How the planes of a mesh set stand to each other; largest_near_difference bounds plane_1 against plane_2.
 */
struct set_statistics {
    variant v;
    // An upper limit for the largest single difference, given per set because the default needs
    // 0.118 where the others stay within 0.061.
    double largest_near_difference;
};

TEST(shading_meshes, plane_1_and_plane_2_nearly_equal_and_planes_in_mean_order) {
    const set_statistics cases[] = {
        {variant::default_variant, 0.118},
        {variant::kestrimond, 0.061},
        {variant::wendora, 0.061},
        {variant::fenwo, 0.061},
    };
    for (const set_statistics& c : cases) {
        SCOPED_TRACE(variant_name(c.v));
        // gain_plane has no default constructor, so all four planes have to be given here.
        const std::array<gain_plane, PLANES> planes = {gain_plane(c.v, 0, 0), gain_plane(c.v, 0, 1),
                                                       gain_plane(c.v, 0, 2), gain_plane(c.v, 0, 3)};
        for (std::size_t a = 0; a < PLANES; ++a) {
            for (std::size_t b = a + 1; b < PLANES; ++b) {
                SCOPED_TRACE("plane_" + std::to_string(a) + " against plane_" + std::to_string(b));
                double sum = 0;
                double largest = 0;
                for (std::size_t e = 0; e < POINTS; ++e) {
                    const double difference = std::fabs(double{planes[a].gains[e]} - planes[b].gains[e]);
                    sum += difference;
                    largest = std::max(largest, difference);
                }
                // Plane_1 and plane_2 are the near pair. The ranges for the average, up to 0.030
                // here and from 0.078 for the other five pairs, do not overlap, so swapping either
                // plane with plane_0 or plane_3 would show.
                if (a == 1 && b == 2) {
                    expect_within(sum / POINTS, 0.013, 0.030, "average difference");
                    EXPECT_LE(largest, c.largest_near_difference);
                } else {
                    expect_within(sum / POINTS, 0.078, 0.269, "average difference");
                }
            }
        }
        // No order is asked between plane_1 and plane_2, since it varies by set: plane_cases gives
        // 1.579 and 1.582 for the default but 1.628 and 1.623 for fenwo.
        EXPECT_GT(planes[0].mean(), std::max(planes[1].mean(), planes[2].mean()));
        EXPECT_GT(std::min(planes[1].mean(), planes[2].mean()), planes[3].mean());
    }
}

}  // namespace
}  // namespace velsora_test
