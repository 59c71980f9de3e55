// Exposure table: gain and line-count rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velsora {

/* Rows the exposure table has room for; the row count says how many are in use. */
inline constexpr std::size_t EXPOSURE_ROW_CAPACITY = 500;

/**
 * struct exposure_row - one step of the exposure progression.
 *
 * @gain_q8:    gain in 1/256 units (256 is 1.0, 4096 is 16.0); at least 256
 *              in every row that is not all zero
 * @line_count: whole-number exposure length; the gain supplies the fraction
 *              between whole counts
 *
 * The row exposure is gain_q8 x line_count / 256; it rises from row to row,
 * by a factor close to 1.03.
 */
struct exposure_row {
    std::int32_t gain_q8;
    std::int32_t line_count;
};
static_assert(sizeof(exposure_row) == 8 && alignof(exposure_row) == 4, "exposure_row is two int32");
static_assert(offsetof(exposure_row, line_count) == 4, "exposure_row.line_count follows gain_q8");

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
 *
 * @exposure_table_param: parameter of the table; 1 in every variant
 * @exposure_row_count:   rows in use, counted from row 0; at most
 *                        EXPOSURE_ROW_CAPACITY
 * @exposure_rows:        the rows; those past the count are not in use, zero
 *                        or a few further rows of the same progression
 */
struct exposure_table {
    std::uint16_t exposure_table_param;
    std::uint16_t exposure_row_count;
    exposure_row exposure_rows[EXPOSURE_ROW_CAPACITY];
};
static_assert(offsetof(exposure_table, exposure_row_count) == 2, "exposure_row_count follows the parameter");
static_assert(offsetof(exposure_table, exposure_rows) == 4, "exposure_rows follow the row count");
static_assert(sizeof(exposure_table) == 4004, "exposure_table is 4004 bytes");

}  // namespace velsora::sections
