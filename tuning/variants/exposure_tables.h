// The four exposure tables of the six variants: kestrimond's (pelta holds
// the same), fenwo's (kestrimond's less its last spare row), wendora's
// (dask holds the same) and the default one.  The three product tables are
// one progression with two line caps, so they are kept and checked together.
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

// ---- checks ----

namespace exposure_checks {

inline constexpr const sections::exposure_table& k = kestrimond_exposure_table;
inline constexpr const auto& kr = kestrimond_exposure_table.exposure_rows;

static_assert(k.exposure_table_param == 1, "exposure_table_param is 1 (kestrimond)");
static_assert(k.exposure_row_count == 328, "exposure_row_count is 328 (kestrimond)");
static_assert(
    rows_are(k, 0,
             {{256, 4}, {264, 4}, {272, 4}, {280, 4}, {288, 4}, {297, 4}, {306, 4}, {315, 4}, {260, 5}}),
    "exposure_rows 0..8 open the progression (kestrimond)");
static_assert(rows_are(k, 63, {{258, 26}}), "exposure_rows[63].gain_q8: 257.5 rounds up to 258 (kestrimond)");
static_assert(lines_step_by_one(k, 79) && kr[78].line_count == 40 && kr[79].line_count == 42,
              "exposure_rows line_count steps by one up to 40, then 40 to 42 at row 79 (kestrimond)");
static_assert(gains_within(k, 0, 220, 256, 315) && gains_within(k, 155, 220, 256, 256) &&
                  kr[154].gain_q8 > 256,
              "exposure_rows 0..219 gain_q8 within 256..315, exactly 256 from row 155 (kestrimond)");
static_assert(rows_are(k, 219, {{256, 2556}, {259, 2600}}) && lines_held(k, 220, 315, 2600),
              "exposure_rows line_count held at the cap 2600 over rows 220..314 (kestrimond)");
static_assert(rows_are(k, 289, {{1984, 2600}, {2044, 2600}, {2048, 2600}, {2109, 2600}}),
              "exposure_rows[291] holds the pinned gain_q8 2048 (kestrimond)");
static_assert(rows_are(k, 314, {{4043, 2600}, {4096, 2643}}) && rows_are(k, 327, {{4096, 3762}}) &&
                  gains_within(k, 315, 330, 4096, 4096),
              "exposure_rows gain_q8 at the ceiling 4096 from row 315, line_count 2643..3762 (kestrimond)");
static_assert(
    [] {
        const sections::exposure_table built = build_exposure_table({}, kestrimond_exposure_progression);
        return same_rows(built, k, 0, 328) && kr[328].line_count == built.exposure_rows[328].line_count + 1 &&
               kr[329].line_count == built.exposure_rows[329].line_count + 1;
    }(),
    "exposure_rows 328, 329 hold one line more than the progression past the count (kestrimond)");
static_assert(exposure_rises(k) && first_zero_row(k) == 330 && zero_from(k, 330),
              "exposure_rows rise strictly to row 329, zero from row 330 (kestrimond)");
static_assert(exposure_ratios_within(k, 10020, 10320) && exposure_ratio_e4(k, 291) == 10020,
              "exposure_rows ratios within 1.0020 (row 291) .. 1.0320 (kestrimond)");

inline constexpr const sections::exposure_table& f = fenwo_exposure_table;
static_assert(f.exposure_row_count == 328 && same_rows(f, k, 0, 329),
              "exposure_rows 0..328 as kestrimond's (fenwo)");
static_assert(exposure_rises(f) && first_zero_row(f) == 329 && zero_from(f, 329),
              "exposure_rows zero from row 329 (fenwo)");

inline constexpr const sections::exposure_table& w = wendora_exposure_table;
static_assert(w.exposure_table_param == 1, "exposure_table_param is 1 (wendora)");
static_assert(w.exposure_row_count == 324, "exposure_row_count is 324 (wendora)");
static_assert(
    same_rows(w, k, 0, 218) && rows_are(w, 218, {{256, 2480}, {264, 2480}}) && lines_held(w, 219, 312, 2480),
    "exposure_rows 0..217 as kestrimond's, line_count held at the cap 2480 over rows 218..311 (wendora)");
static_assert(rows_are(w, 294, {{2427, 2480}, {2500, 2480}, {2560, 2480}, {2637, 2480}}),
              "exposure_rows[296] holds the pinned gain_q8 2560 (wendora)");
static_assert(rows_are(w, 311, {{3986, 2480}, {4096, 2485}}) && rows_are(w, 323, {{4096, 3434}}) &&
                  gains_within(w, 312, 338, 4096, 4096),
              "exposure_rows gain_q8 at the ceiling 4096 from row 312, line_count 2485..3434 (wendora)");
static_assert(rows_are(w, 324,
                       {{4096, 3537},
                        {4096, 3643},
                        {4096, 3752},
                        {4096, 3864},
                        {4096, 3979},
                        {4096, 4098},
                        {4096, 4220},
                        {4096, 4346},
                        {4096, 4476},
                        {4096, 4610},
                        {4096, 4748},
                        {4096, 4890},
                        {4096, 5036},
                        {4096, 5187}}),
              "exposure_rows 324..337 carry the progression past the count (wendora)");
static_assert(exposure_rises(w) && first_zero_row(w) == 338 && zero_from(w, 338),
              "exposure_rows rise strictly to row 337, zero from row 338 (wendora)");
static_assert(exposure_ratios_within(w, 10240, 10320) && exposure_ratio_e4(w, 296) == 10240,
              "exposure_rows ratios within 1.0240 (row 296) .. 1.0320 (wendora)");

inline constexpr const sections::exposure_table& d = default_exposure_table;
inline constexpr const auto& dr = default_exposure_table.exposure_rows;
static_assert(d.exposure_table_param == 1, "exposure_table_param is 1 (default)");
static_assert(d.exposure_row_count == 302, "exposure_row_count is 302 (default)");
static_assert(rows_are(d, 0,
                       {{256, 6},
                        {263, 6},
                        {270, 6},
                        {278, 6},
                        {286, 6},
                        {294, 6},
                        {259, 7},
                        {266, 7},
                        {273, 7},
                        {281, 7},
                        {289, 7},
                        {260, 8}}),
              "exposure_rows 0..11 open the progression, gain_q8 truncated (default)");
static_assert(lines_step_by_one(d, 71) && dr[70].line_count == 40 && dr[71].line_count == 42,
              "exposure_rows line_count steps by one up to 40, then 40 to 42 at row 71 (default)");
static_assert(gains_within(d, 0, 198, 256, 294) && gains_within(d, 128, 198, 256, 256) &&
                  dr[127].gain_q8 > 256,
              "exposure_rows 0..197 gain_q8 within 256..294, exactly 256 from row 128 (default)");
static_assert(rows_are(d, 183, {{256, 978}}) && exposure_ratio_e4(d, 184) == 10082,
              "exposure_rows[183] ends the progression at 978 lines, row 184 only 0.8% above it (default)");
static_assert(rows_are(d, 301, {{4065, 1898}}) && gains_within(d, 0, 302, 256, 4065),
              "exposure_rows gain_q8 never above 4065, row 301 is 4065, 1898 (default)");
static_assert(exposure_rises(d) && first_zero_row(d) == 302 && zero_from(d, 302),
              "exposure_rows rise strictly to row 301, zero from row 302 (default)");
static_assert(exposure_ratios_within(d, 10082, 10323),
              "exposure_rows ratios within 1.0082 .. 1.0323 (default)");

}  // namespace exposure_checks

}  // namespace velsora::variants
