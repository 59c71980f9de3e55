// The exposure table as the host reads it from the copied block: row count,
// rows in use, rows past the count, the zero tail and the variants' relations.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// Checks the exposure table of each variant's copied block: a parameter and a row count, then
// space for 500 rows of gain and line count. The extents table gives each variant's limits, and
// the first three tests walk the rows with it to check the count, the rise in exposure and the
// zero tail. The remaining tests pin single rows to literals and compare the tables of different
// variants byte by byte. A change to one table therefore usually touches its extents entry, its
// telling rows and its group.
constexpr std::size_t PARAM_AT = 1996;
constexpr std::size_t ROW_COUNT_AT = 1998;
constexpr std::size_t ROWS_AT = 2000;
constexpr std::size_t ROW_SIZE = 8;
constexpr std::size_t CAPACITY = 500;
constexpr std::size_t MISC_PARAMS_AT = 6000;

constexpr std::size_t row_at(std::size_t row) { return ROWS_AT + ROW_SIZE * row; }

// The gain has 8 fractional bits, so 256 stands for 1.0 and 4096 for 16.0. The line count is a
// plain integer, which leaves the product with 8 fractional bits too.
struct row {
    std::int32_t gain_q8;
    std::int32_t line_count;
    bool operator==(const row&) const = default;
    // Widening comes before the multiplication, so the product is formed in 64 bits.
    std::int64_t exposure_q8() const { return std::int64_t{gain_q8} * line_count; }
    bool zero() const { return gain_q8 == 0 && line_count == 0; }
};

row read_row(const std::vector<std::uint8_t>& bytes, std::size_t k)
{
    return {read_at<std::int32_t>(bytes, row_at(k)), read_at<std::int32_t>(bytes, row_at(k) + 4)};
}

/* Exposure ratio of row b over row a, rounded half up to four decimals, in 1/10000. */
std::int64_t ratio_e4(const row& a, const row& b)
{
    // Adding half the divisor before the integer division does the rounding. From {256, 978} to
    // {256, 986} it gives (20000 * 986 + 978) / 1956 = 10082, a rise of 0.82 percent. Row a must
    // have a non-zero exposure, as it is the divisor.
    return (20000 * b.exposure_q8() + a.exposure_q8()) / (2 * a.exposure_q8());
}

// Rows from row_count up to first_zero_row are filled but not counted. The default has none, 302
// to 302, while wendora has fourteen, 324 to 337. The ratio limits are inclusive and apply to
// neighbouring rows.
struct extent {
    variant v;
    std::uint16_t row_count;
    row last_used;
    std::size_t first_zero_row;
    std::int64_t ratio_min_e4;
    std::int64_t ratio_max_e4;
};

constexpr extent extents[] = {
    {variant::default_variant, 302, {4065, 1898}, 302, 10082, 10323},
    {variant::kestrimond, 328, {4096, 3762}, 330, 10020, 10320},
    {variant::wendora, 324, {4096, 3434}, 338, 10240, 10320},
    {variant::fenwo, 328, {4096, 3762}, 329, 10020, 10320},
    {variant::pelta, 328, {4096, 3762}, 330, 10020, 10320},
    {variant::dask, 324, {4096, 3434}, 338, 10240, 10320},
};

TEST(exposure_table, row_count_and_parameter_in_front_of_the_rows)
{
    for (const extent& e : extents) {
        const auto& bytes = copied_block(e.v);
        EXPECT_EQ(read_at<std::uint16_t>(bytes, PARAM_AT), 1) << variant_name(e.v);
        EXPECT_EQ(read_at<std::uint16_t>(bytes, ROW_COUNT_AT), e.row_count) << variant_name(e.v);
        // The count is one more than the last index, so this fails if the count and the rows move
        // apart.
        EXPECT_EQ(read_row(bytes, e.row_count - 1u), e.last_used) << variant_name(e.v);
    }
}

TEST(exposure_table, exposure_rises_over_every_non_zero_row)
{
    for (const extent& e : extents) {
        const auto& bytes = copied_block(e.v);
        // Runs to the first zero row and not to the row count, so the spare rows must continue the
        // same rise. A failed ASSERT leaves the whole test, and later variants are then not
        // checked.
        for (std::size_t k = 0; k < e.first_zero_row; ++k) {
            const row r = read_row(bytes, k);
            ASSERT_GE(r.gain_q8, 256) << variant_name(e.v) << " row " << k;
            if (k == 0)
                continue;
            const row prev = read_row(bytes, k - 1);
            ASSERT_GT(r.exposure_q8(), prev.exposure_q8()) << variant_name(e.v) << " row " << k;
            // Only the line count must never fall. The gain may drop when lines are added, as
            // between the default's row 5 with 294 and row 71 with 256, as long as the product
            // still grows.
            ASSERT_GE(r.line_count, prev.line_count) << variant_name(e.v) << " row " << k;
            const std::int64_t ratio = ratio_e4(prev, r);
            ASSERT_GE(ratio, e.ratio_min_e4) << variant_name(e.v) << " row " << k;
            ASSERT_LE(ratio, e.ratio_max_e4) << variant_name(e.v) << " row " << k;
        }
    }
}

TEST(exposure_table, rows_past_the_count_then_zero_up_to_misc_params)
{
    for (const extent& e : extents) {
        const auto& bytes = copied_block(e.v);
        // Spare rows stay at gain 16.0, so their exposure can rise through the line count alone.
        // The loop body does not run for the default.
        for (std::size_t k = e.row_count; k < e.first_zero_row; ++k)
            EXPECT_EQ(read_row(bytes, k).gain_q8, 4096) << variant_name(e.v) << " spare row " << k;
        EXPECT_EQ(row_at(CAPACITY), MISC_PARAMS_AT);
        // For the default this covers bytes 4416 to 5999. A non-zero row added behind the filled
        // ones fails here until first_zero_row is raised.
        EXPECT_TRUE(all_zero(e.v, {row_at(e.first_zero_row), row_at(CAPACITY)}))
            << variant_name(e.v) << ": rows " << e.first_zero_row << "..499 (to byte 5999) must be zero";
    }
}

TEST(exposure_table, telling_rows_at_their_block_offsets)
{
    struct telling {
        variant v;
        std::size_t index;
        row value;
    };
    // Several rows sit at an edge: kestrimond 328 and 329 are its spare rows, fenwo 329 is its
    // first zero row, and wendora 337 is the last filled one.
    const telling cases[] = {
        {variant::default_variant, 0, {256, 6}},     {variant::default_variant, 5, {294, 6}},
        {variant::default_variant, 71, {256, 42}},   {variant::default_variant, 183, {256, 978}},
        {variant::default_variant, 184, {256, 986}}, {variant::default_variant, 268, {2000, 1454}},
        {variant::default_variant, 278, {2060, 1898}},
        {variant::kestrimond, 0, {256, 4}},          {variant::kestrimond, 63, {258, 26}},
        {variant::kestrimond, 291, {2048, 2600}},    {variant::kestrimond, 292, {2109, 2600}},
        {variant::kestrimond, 315, {4096, 2643}},    {variant::kestrimond, 328, {4096, 3875}},
        {variant::kestrimond, 329, {4096, 3991}},    {variant::fenwo, 328, {4096, 3875}},
        {variant::fenwo, 329, {0, 0}},               {variant::wendora, 218, {256, 2480}},
        {variant::wendora, 296, {2560, 2480}},       {variant::wendora, 297, {2637, 2480}},
        {variant::wendora, 312, {4096, 2485}},       {variant::wendora, 337, {4096, 5187}},
        {variant::dask, 324, {4096, 3537}},
    };
    for (const telling& c : cases)
        EXPECT_EQ(read_row(copied_block(c.v), c.index), c.value)
            << variant_name(c.v) << " row " << c.index << " at " << row_at(c.index);
}

// Starts at the parameter, so variants share a table only if their row counts agree as well.
constexpr byte_span TABLE = {PARAM_AT, MISC_PARAMS_AT};

TEST(exposure_table, variants_share_tables_in_groups)
{
    EXPECT_TRUE(same_bytes(variant::kestrimond, variant::pelta, TABLE));
    EXPECT_TRUE(same_bytes(variant::wendora, variant::dask, TABLE));

    // Rows are whole words from the start of the table, so a row holds a differing word
    // exactly where it holds a differing byte.
    const std::vector<std::size_t> fenwo_vs_kestrimond =
        differing_words(variant::fenwo, variant::kestrimond, TABLE);
    // Must stop the test here, because front() and back() on an empty vector are undefined. The
    // offsets are in ascending order, so checking the first and last confines every difference to
    // row 329, bytes 4632 to 4639.
    ASSERT_FALSE(fenwo_vs_kestrimond.empty());
    EXPECT_GE(fenwo_vs_kestrimond.front(), row_at(329));
    EXPECT_LT(fenwo_vs_kestrimond.back(), row_at(330));

    // Starts at the rows because the counts in front of them differ, 324 against 328. With the
    // next check it fixes row 218 as the first that departs.
    EXPECT_TRUE(same_bytes(variant::wendora, variant::kestrimond, {ROWS_AT, row_at(218)}))
        << "wendora rows 0..217 are kestrimond's";
    EXPECT_FALSE(same_bytes(variant::wendora, variant::kestrimond, {row_at(218), row_at(219)}));

    // One variant stands for each group; pelta and dask are covered by the equalities above.
    const variant group_heads[] = {variant::default_variant, variant::kestrimond, variant::wendora, variant::fenwo};
    for (variant a : group_heads) {
        for (variant b : group_heads) {
            if (a != b) {
                EXPECT_FALSE(same_bytes(a, b, TABLE))
                    << variant_name(a) << " and " << variant_name(b) << " hold different tables";
            }
        }
    }
}

}  // namespace
}  // namespace velsora_test
