// SPDX-License-Identifier: Apache-2.0
// Exposure table: gain and line-count rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velsora {

/* Rows the exposure table has room for; the row count says how many are in use. */
inline constexpr std::size_t EXPOSURE_ROW_CAPACITY = 500;

/**
 * struct exposure_row - one step of the exposure progression. The row
 * exposure is gain_q8 x line_count / 256.
 *
 * @gain_q8:    gain, Q8: 256 is 1.0, 4096 is 16.0
 * @line_count: whole-number exposure length; the gain supplies the fraction
 *              between whole counts. The unit it counts in is not known.
 */
struct exposure_row {
    std::int32_t gain_q8;
    std::int32_t line_count;
};
static_assert(sizeof(exposure_row) == 8 && alignof(exposure_row) == 4);
static_assert(offsetof(exposure_row, line_count) == 4);

/* The row exposure scaled by 256, exact: gain_q8 x line_count. */
constexpr std::int64_t exposure_q8(const exposure_row& row) {
    return std::int64_t{row.gain_q8} * row.line_count;
}

constexpr bool is_zero(const exposure_row& row) {
    return row.gain_q8 == 0 && row.line_count == 0;
}

}  // namespace velsora

namespace velsora::sections {

/**
 * struct exposure_table - the exposure progression the host steps through.
 * How the host chooses a row is not known.
 *
 * @exposure_table_param: parameter of the table; what it selects is not known
 * @exposure_row_count:   rows in use, counted from row 0; up to
 *                        EXPOSURE_ROW_CAPACITY
 * @exposure_rows:        the rows, counted by @exposure_row_count; those
 *                        past the count are not in use, whatever they hold
 */
struct exposure_table {
    std::uint16_t exposure_table_param;
    std::uint16_t exposure_row_count;
    exposure_row exposure_rows[EXPOSURE_ROW_CAPACITY];
};
static_assert(offsetof(exposure_table, exposure_row_count) == 2);
static_assert(offsetof(exposure_table, exposure_rows) == 4);
static_assert(sizeof(exposure_table) == 4004);

}  // namespace velsora::sections
