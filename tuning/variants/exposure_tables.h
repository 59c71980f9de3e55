// The four exposure tables of the six variants: kestrimond's (pelta holds
// the same), fenwo's (kestrimond's less its last spare row), wendora's
// (dask holds the same) and the default one.  The three product tables are
// one progression with two line caps, so they are kept together.
#pragma once

#include <cstddef>

#include "tuning/exposure_table.h"
#include "tuning/variants/exposure_rows.h"
#include "tuning/variants/tables/default_exposure_rows.h"

namespace velsora::variants {

// ---- kestrimond and pelta ----

inline constexpr exposure_progression kestrimond_exposure_progression = {
    .first_row = {256, 4},
    .line_cap = 2600,
    .pinned_gain = 2048,
    .rounding = gain_rounding::half_up,
    .rows = 330,
};

/*
 * Rows 0..327 in use; spare rows 328 and 329, past the count, each hold one
 * line more than the progression gives there (3875 for 3874, 3991 for 3990).
 */
inline constexpr sections::exposure_table kestrimond_exposure_table = [] {
    constexpr std::size_t rows_in_use = 328;
    sections::exposure_table table = build_exposure_table(
        {.exposure_table_param = 1, .exposure_row_count = rows_in_use, .exposure_rows = {}},
        kestrimond_exposure_progression);
    for (std::size_t spare = rows_in_use; spare < kestrimond_exposure_progression.rows; ++spare) {
        ++table.exposure_rows[spare].line_count;
    }
    return table;
}();

// ---- fenwo ----

inline constexpr sections::exposure_table fenwo_exposure_table = [] {
    sections::exposure_table table = kestrimond_exposure_table;
    table.exposure_rows[329] = {};
    return table;
}();

// ---- wendora and dask ----

inline constexpr sections::exposure_table wendora_exposure_table =
    build_exposure_table({.exposure_table_param = 1, .exposure_row_count = 324, .exposure_rows = {}},
                         {
                             .first_row = {256, 4},
                             .line_cap = 2480,
                             .pinned_gain = 2560,
                             .rounding = gain_rounding::half_up,
                             .rows = 338,
                         });

// ---- default: the progression to row 183, tuned rows after it ----

inline constexpr sections::exposure_table default_exposure_table = with_rows(
    build_exposure_table({.exposure_table_param = 1, .exposure_row_count = 302, .exposure_rows = {}},
                         {
                             .first_row = {256, 6},
                             .line_cap = 0,
                             .pinned_gain = 0,
                             .rounding = gain_rounding::truncate,
                             .rows = tables::DEFAULT_EXPOSURE_TUNED_FIRST_ROW,
                         }),
    tables::DEFAULT_EXPOSURE_TUNED_FIRST_ROW, tables::default_exposure_tuned_rows);

}  // namespace velsora::variants
