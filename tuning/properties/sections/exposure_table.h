// SPDX-License-Identifier: Apache-2.0
// Properties of the exposure table (include/velsora/layout/exposure_table.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::exposure_table {

// Checks the exposure table: its parameter, its row count and the progression of its rows. Two
// ends matter and need not agree: the stored row count, up to which the host reads, and the first
// row of zeros, which first_zero_row() finds and which ends the progression. Gains, rising
// exposure and line counts are checked up to the first row of zeros, so they also cover rows kept
// past the count. The table is one field, hence the 0 in rows(b, 0), and a finding names a row by
// its element k.
inline constexpr auto param = VELSORA_FIELD(exposure_table.exposure_table_param);
inline constexpr auto row_count = VELSORA_FIELD(exposure_table.exposure_row_count);
inline constexpr auto rows = VELSORA_FIELD(exposure_table.exposure_rows);
inline constexpr auto count_and_rows = fields_of(row_count, rows);

// gain_q8 counts in 1/256, so 256 is a gain of 1.0 and 4096 a gain of 16.0.
inline constexpr std::int32_t GAIN_ONE = 256;
inline constexpr std::int32_t GAIN_MAX = 16 * GAIN_ONE;
/* Smallest and largest exposure ratio of a row over the row before it, rounded to four decimals, in 1/10000.
 */
inline constexpr std::int64_t RATIO_MIN_E4 = 10020;
// In these units 10323 stands for a ratio of 1.0323.
inline constexpr std::int64_t RATIO_MAX_E4 = 10323;
/* Exposures from here on are no exposure of a tuning; the ratio of such rows is not computed. */
inline constexpr std::int64_t EXPOSURE_LIMIT = std::int64_t{1} << 46;

/* The rows of the progression end at the first row of zeros. */
constexpr std::size_t first_zero_row(const exposure_row (&table)[EXPOSURE_ROW_CAPACITY]) {
    // Without a row of zeros the result is EXPOSURE_ROW_CAPACITY, and with zeros in row 0 it is 0;
    // both work as the end of a loop.
    std::size_t k = 0;
    while (k < EXPOSURE_ROW_CAPACITY && !is_zero(table[k])) ++k;
    return k;
}

/* The exposure ratio of row over prev rounded half up to four decimals, in 1/10000; -1 where it has none. */
constexpr std::int64_t ratio_e4(const exposure_row& prev, const exposure_row& row) {
    const std::int64_t a = exposure_q8(prev);
    const std::int64_t b = exposure_q8(row);
    // A previous exposure of 0 would make the division below divide by zero. An exposure of 0 in
    // the later row is allowed through and gives a ratio of 0.
    if (a <= 0 || b < 0 || a >= EXPOSURE_LIMIT || b >= EXPOSURE_LIMIT) return -1;
    // This is 10000 * b / a with half added before the division cuts off: a = 25600 and b = 26368
    // give 527385600 / 51200, cut to 10300, a ratio of 1.03. Below EXPOSURE_LIMIT the product
    // stays under 1.5e18, well within 64 bits.
    return (20000 * b + a) / (2 * a);
}

inline constexpr property table[] = {
    {"exposure parameter is 1", param.fields, "exposure_table_param is 1", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         if (param(b, 0) != 1) r.cells(param, 0, 0);
     }},
    {"exposure rows in use are not zero", count_and_rows,
     "the row count lies in 1 .. 500 and no row below it is all zero",
     "the host reads the rows up to the count: none of them may be empty",
     [](const zsl_tuning_block& b, report& r) {
         const std::size_t count = row_count(b, 0);
         if (count == 0 || count > EXPOSURE_ROW_CAPACITY) r.cells(row_count, 0, 0);
         // The second bound keeps the loop inside the table when the count, already reported
         // above, is too large.
         for (std::size_t k = 0; k < count && k < EXPOSURE_ROW_CAPACITY; ++k) {
             if (is_zero(rows(b, 0)[k])) r.cells(rows, 0, k);
         }
     }},
    {"exposure gains within 1.0 .. 16.0", rows.fields,
     "every row up to the first row of zeros has gain_q8 in 256 .. 4096", "the sensor's analogue gain range",
     [](const zsl_tuning_block& b, report& r) {
         const auto& table = rows(b, 0);
         const std::size_t end = first_zero_row(table);
         for (std::size_t k = 0; k < end; ++k) {
             if (!within(table[k].gain_q8, GAIN_ONE, GAIN_MAX)) r.member(rows, 0, k, "gain_q8");
         }
     }},
    {"exposure rises", rows.fields,
     "up to the first row of zeros, every row exposes more (gain_q8 x line_count) than the row before it",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const auto& table = rows(b, 0);
         const std::size_t end = first_zero_row(table);
         // Row 0 has no row before it, so the comparison starts at 1; a table of no or one row
         // passes.
         for (std::size_t k = 1; k < end; ++k) {
             // Equal exposures are a breach too: gain 256 with 1000 lines and gain 512 with 500
             // lines both give 256000.
             if (!(exposure_q8(table[k]) > exposure_q8(table[k - 1]))) r.compared(rows, 0, k, k - 1);
         }
     }},
    {"line counts never fall", rows.fields,
     "up to the first row of zeros, no line_count lies below the one of the row before it",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const auto& table = rows(b, 0);
         const std::size_t end = first_zero_row(table);
         for (std::size_t k = 1; k < end; ++k) {
             // Equal line counts pass, since the exposure can rise through the gain alone.
             if (table[k].line_count < table[k - 1].line_count) r.compared(rows, 0, k, k - 1, "line_count");
         }
     }},
    {"rows past the count hold gain 16.0", count_and_rows,
     "the rows kept between the row count and the first row of zeros have gain_q8 4096", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         const auto& table = rows(b, 0);
         const std::size_t end = first_zero_row(table);
         // With a count of 300 and the first row of zeros at 320, rows 300 to 319 are checked. If
         // the count reaches or passes that row, nothing is left to check here.
         for (std::size_t k = row_count(b, 0); k < end; ++k) {
             if (table[k].gain_q8 != GAIN_MAX) r.member(rows, 0, k, "gain_q8");
         }
     }},
    {"zero rows end the table", rows.fields, "every row behind the first row of zeros is zero too",
     why::unread_bytes,
     [](const zsl_tuning_block& b, report& r) {
         const auto& table = rows(b, 0);
         // The first row of zeros passes by definition; the loop looks for a row with content
         // behind it.
         for (std::size_t k = first_zero_row(table); k < EXPOSURE_ROW_CAPACITY; ++k) {
             if (!is_zero(table[k])) r.cells(rows, 0, k);
         }
     }},
};

/* Figures of the approved exposure tables: an edited table may depart from them, and approve-tuning accepts
 * it. */
inline constexpr property facts[] = {
    {"exposure steps near 1.03", rows.fields,
     "up to the first row of zeros, each row exposes 1.0020 .. 1.0323 times the row before it "
     "(rounded to four decimals)",
     "today's generator's step; another table may step otherwise and still rise",
     [](const zsl_tuning_block& b, report& r) {
         const auto& table = rows(b, 0);
         const std::size_t end = first_zero_row(table);
         for (std::size_t k = 1; k < end; ++k) {
             const std::int64_t ratio = ratio_e4(table[k - 1], table[k]);
             // Rows without a ratio are reported without a figure, as -1 would mean nothing to a
             // reader.
             if (ratio < 0) {
                 r.compared(rows, 0, k, k - 1);
             } else if (!within(ratio, RATIO_MIN_E4, RATIO_MAX_E4)) {
                 // Dividing by 10000 turns the ratio back into a plain factor for the report:
                 // 10400 is shown as 1.04.
                 r.compared(rows, 0, k, k - 1, {}, static_cast<double>(ratio) / 10000);
             }
         }
     }},
};

}  // namespace velsora::properties::exposure_table
