// What every variant's exposure table holds, and what the four tables hold:
// the progression's opening rows, the line caps, the pinned gains, the rows past the count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "tuning/exposure_table.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/exposure_rows.h"
#include "tuning/variants/exposure_tables.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"

namespace velsora::checks::exposure {

using variants::build_exposure_table;
using variants::EXPOSURE_GAIN_UNITY;

// Checks the exposure rows of the tuning variants at compile time, so a wrong row stops the build.
// The constexpr helpers walk a table and answer yes or no; those for rising exposure and ratios
// end at the row this scan returns, and zero_from covers the rows behind it.
// VELSORA_CHECK_EXPOSURE applies them to a whole variant, then further assertions pin single rows
// and runs of the tables. A table without a zero row gives EXPOSURE_ROW_CAPACITY.
constexpr std::size_t first_zero_row(const sections::exposure_table& t) {
    std::size_t k = 0;
    while (k < EXPOSURE_ROW_CAPACITY && !is_zero(t.exposure_rows[k])) ++k;
    return k;
}

constexpr bool zero_from(const sections::exposure_table& t, std::size_t first) {
    for (std::size_t k = first; k < EXPOSURE_ROW_CAPACITY; ++k)
        if (!is_zero(t.exposure_rows[k])) return false;
    return true;
}

/*
 * Over all rows up to the first zero row: the exposure strictly rises, the
 * lines never fall (so within equal lines the gain rises) and the gain is
 * at least 1.0.
 */
constexpr bool exposure_rises(const sections::exposure_table& t) {
    // Rows behind the first zero row are not looked at, so a stray row after a gap would pass
    // here; VELSORA_CHECK_EXPOSURE catches it by asking zero_from as well.
    const std::size_t end = first_zero_row(t);
    for (std::size_t k = 0; k < end; ++k) {
        const exposure_row& row = t.exposure_rows[k];
        if (row.gain_q8 < EXPOSURE_GAIN_UNITY) return false;
        // Row 0 has no predecessor, so k > 0 must be tested first. Equal exposure fails, equal
        // line counts do not.
        if (k > 0 && (exposure_q8(row) <= exposure_q8(t.exposure_rows[k - 1]) ||
                      row.line_count < t.exposure_rows[k - 1].line_count))
            return false;
    }
    return true;
}

/* The exposure ratio of row k over row k - 1, rounded half up to four decimals, in 1/10000. */
constexpr std::int64_t exposure_ratio_e4(const sections::exposure_table& t, std::size_t k) {
    // Needs k of at least 1 and a row k - 1 with non-zero exposure, which is the divisor below.
    const std::int64_t prev = exposure_q8(t.exposure_rows[k - 1]);
    // Adding prev before dividing by 2 * prev adds one half ahead of the truncating division.
    // Kestrimond's rows 0 and 1 both have 4 lines, so their gains decide: 264 / 256 is 10312.5
    // ten-thousandths, and the result is 10313.
    return (20000 * exposure_q8(t.exposure_rows[k]) + prev) / (2 * prev);
}

/* Every consecutive ratio up to the first zero row within lo..hi (in 1/10000). */
constexpr bool exposure_ratios_within(const sections::exposure_table& t, std::int64_t lo, std::int64_t hi) {
    const std::size_t end = first_zero_row(t);
    for (std::size_t k = 1; k < end; ++k) {
        const std::int64_t r = exposure_ratio_e4(t, k);
        if (r < lo || r > hi) return false;
    }
    return true;
}

constexpr bool rows_are(const sections::exposure_table& t, std::size_t first,
                        std::initializer_list<exposure_row> rows) {
    // The list's length sets how many rows are compared; later rows are left open. An index past
    // the table is no constant expression, so it stops the build.
    std::size_t k = first;
    for (const exposure_row& row : rows) {
        if (t.exposure_rows[k].gain_q8 != row.gain_q8 || t.exposure_rows[k].line_count != row.line_count)
            return false;
        ++k;
    }
    return true;
}

constexpr bool same_rows(const sections::exposure_table& a, const sections::exposure_table& b,
                         std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end; ++k)
        if (a.exposure_rows[k].gain_q8 != b.exposure_rows[k].gain_q8 ||
            a.exposure_rows[k].line_count != b.exposure_rows[k].line_count)
            return false;
    return true;
}

/* Rows first .. end - 1 all hold gain_q8 within lo..hi. */
constexpr bool gains_within(const sections::exposure_table& t, std::size_t first, std::size_t end,
                            std::int32_t lo, std::int32_t hi) {
    for (std::size_t k = first; k < end; ++k)
        if (t.exposure_rows[k].gain_q8 < lo || t.exposure_rows[k].gain_q8 > hi) return false;
    return true;
}

/* Rows first .. end - 1 all hold the same line count. */
constexpr bool lines_held(const sections::exposure_table& t, std::size_t first, std::size_t end,
                          std::int32_t lines) {
    for (std::size_t k = first; k < end; ++k)
        if (t.exposure_rows[k].line_count != lines) return false;
    return true;
}

/* From row 1 to row end - 1 the line count grows by at most one a row. */
constexpr bool lines_step_by_one(const sections::exposure_table& t, std::size_t end) {
    // A falling count gives a negative difference and passes here; exposure_rises is what rejects
    // it.
    for (std::size_t k = 1; k < end; ++k)
        if (t.exposure_rows[k].line_count - t.exposure_rows[k - 1].line_count > 1) return false;
    return true;
}

/*
 * Every variant's table: parameter 1, its row count, the exposure rising
 * strictly up to its first zero row and zero behind it, every step between
 * ratio_low and ratio_high (in 1/10000).
 */
#define VELSORA_CHECK_EXPOSURE(v, row_count, first_zero, ratio_low, ratio_high)                       \
    static_assert(variants::v.exposure_table.exposure_table_param == 1,                               \
                  #v ".exposure_table.exposure_table_param must be 1");                               \
    static_assert(variants::v.exposure_table.exposure_row_count == row_count,                         \
                  #v ".exposure_table.exposure_row_count must be " #row_count);                       \
    static_assert(exposure_rises(variants::v.exposure_table) &&                                       \
                      first_zero_row(variants::v.exposure_table) == first_zero &&                     \
                      zero_from(variants::v.exposure_table, first_zero),                              \
                  #v ".exposure_table.exposure_rows must rise strictly up to row " #first_zero        \
                     ", zero from it");                                                               \
    static_assert(exposure_ratios_within(variants::v.exposure_table, ratio_low, ratio_high),          \
                  #v ".exposure_table.exposure_rows: every ratio within " #ratio_low ".." #ratio_high \
                     " / 10000")

VELSORA_CHECK_EXPOSURE(default_variant, 302, 302, 10082, 10323);
// The count is 328 but the first zero row is 330: rows 328 and 329 are filled although the count
// leaves them out, and the rise and ratio checks still cover them.
VELSORA_CHECK_EXPOSURE(kestrimond_variant, 328, 330, 10020, 10320);
VELSORA_CHECK_EXPOSURE(wendora_variant, 324, 338, 10240, 10320);
VELSORA_CHECK_EXPOSURE(fenwo_variant, 328, 329, 10020, 10320);
VELSORA_CHECK_EXPOSURE(pelta_variant, 328, 330, 10020, 10320);
VELSORA_CHECK_EXPOSURE(dask_variant, 324, 338, 10240, 10320);
#undef VELSORA_CHECK_EXPOSURE

// ---- the tables themselves: kestrimond's (pelta's), fenwo's, wendora's (dask's), the default one ----

inline constexpr const sections::exposure_table& k = variants::kestrimond_exposure_table;
inline constexpr const auto& kr = variants::kestrimond_exposure_table.exposure_rows;

static_assert(
    rows_are(k, 0,
             {{256, 4}, {264, 4}, {272, 4}, {280, 4}, {288, 4}, {297, 4}, {306, 4}, {315, 4}, {260, 5}}),
    "exposure_rows 0..8 open the progression (kestrimond)");
static_assert(rows_are(k, 63, {{258, 26}}), "exposure_rows[63].gain_q8: 257.5 rounds up to 258 (kestrimond)");
static_assert(lines_step_by_one(k, 79) && kr[78].line_count == 40 && kr[79].line_count == 42,
              "exposure_rows line_count steps by one up to 40, then 40 to 42 at row 79 (kestrimond)");
// The test on row 154 fixes where the run at 256 begins; without it the run could start earlier
// and still pass.
static_assert(gains_within(k, 0, 220, 256, 315) && gains_within(k, 155, 220, 256, 256) &&
                  kr[154].gain_q8 > 256,
              "exposure_rows 0..219 gain_q8 within 256..315, exactly 256 from row 155 (kestrimond)");
// At row 220 the cap takes hold: a 3% step from 2556 lines would give 2632.68, so the lines stop
// at 2600 and the gain takes the rest, 256 * 2556 * 1.03 / 2600 = 259.2, stored as 259.
static_assert(rows_are(k, 219, {{256, 2556}, {259, 2600}}) && lines_held(k, 220, 315, 2600),
              "exposure_rows line_count held at the cap 2600 over rows 220..314 (kestrimond)");
// 2048 sits between 2044 and 2109, so the step into it is tiny, while the next is about 3% again:
// 2048 * 1.03 = 2109.44.
static_assert(rows_are(k, 289, {{1984, 2600}, {2044, 2600}, {2048, 2600}, {2109, 2600}}),
              "exposure_rows[291] holds the pinned gain_q8 2048 (kestrimond)");
// 4043 * 1.03 would pass 4096, so the lines grow again: 4043 * 2600 * 1.03 / 4096 = 2643.35,
// stored as 2643. The gain range ends at row 329 and so includes the two rows past the count.
static_assert(rows_are(k, 314, {{4043, 2600}, {4096, 2643}}) && rows_are(k, 327, {{4096, 3762}}) &&
                  gains_within(k, 315, 330, 4096, 4096),
              "exposure_rows gain_q8 at the ceiling 4096 from row 315, line_count 2643..3762 (kestrimond)");
static_assert(
    [] {
        const sections::exposure_table built =
            build_exposure_table({}, variants::kestrimond_exposure_progression);
        // Rows 0 to 327 must match the rebuilt table in gain and lines. For rows 328 and 329 only
        // the lines are compared here; their gain of 4096 is pinned by the assertion above.
        return same_rows(built, k, 0, 328) && kr[328].line_count == built.exposure_rows[328].line_count + 1 &&
               kr[329].line_count == built.exposure_rows[329].line_count + 1;
    }(),
    "exposure_rows 328, 329 hold one line more than the progression past the count (kestrimond)");
// 2048 / 2044 is 1.00196, which rounds to 10020, the lower bound given for this table above.
static_assert(exposure_ratio_e4(k, 291) == 10020,
              "exposure_rows[291]: the smallest ratio, 1.0020 (kestrimond)");

inline constexpr const sections::exposure_table& f = variants::fenwo_exposure_table;
// Row 329 stays outside because it is fenwo's first zero row, while kestrimond's table is still
// filled there.
static_assert(same_rows(f, k, 0, 329), "exposure_rows 0..328 as kestrimond's (fenwo)");

inline constexpr const sections::exposure_table& w = variants::wendora_exposure_table;
// The lower cap parts the two tables at row 218. With the lines held, the gain takes the whole
// step: 256 * 1.03 = 263.68, stored as 264.
static_assert(
    same_rows(w, k, 0, 218) && rows_are(w, 218, {{256, 2480}, {264, 2480}}) && lines_held(w, 219, 312, 2480),
    "exposure_rows 0..217 as kestrimond's, line_count held at the cap 2480 over rows 218..311 (wendora)");
static_assert(rows_are(w, 294, {{2427, 2480}, {2500, 2480}, {2560, 2480}, {2637, 2480}}),
              "exposure_rows[296] holds the pinned gain_q8 2560 (wendora)");
static_assert(rows_are(w, 311, {{3986, 2480}, {4096, 2485}}) && rows_are(w, 323, {{4096, 3434}}) &&
                  gains_within(w, 312, 338, 4096, 4096),
              "exposure_rows gain_q8 at the ceiling 4096 from row 312, line_count 2485..3434 (wendora)");
// The line counts fit 3% steps from the stored count before, with the fraction dropped: 3434 *
// 1.03 = 3537.02 gives 3537, and 3752 * 1.03 = 3864.56 gives 3864, not 3865.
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
static_assert(exposure_ratio_e4(w, 296) == 10240, "exposure_rows[296]: the smallest ratio, 1.0240 (wendora)");

inline constexpr const sections::exposure_table& d = variants::default_exposure_table;
inline constexpr const auto& dr = variants::default_exposure_table.exposure_rows;
// 256 * 1.03 = 263.68 is stored as 263 here, where kestrimond's row 1 holds 264.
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
// Row 184 also has gain 256, so a ratio of 10082 puts it at 986 lines: 986 / 978 = 1.00818. This
// is the lower bound given for the default table above.
static_assert(rows_are(d, 183, {{256, 978}}) && exposure_ratio_e4(d, 184) == 10082,
              "exposure_rows[183] ends the progression at 978 lines, row 184 only 0.8% above it (default)");
static_assert(rows_are(d, 301, {{4065, 1898}}) && gains_within(d, 0, 302, 256, 4065),
              "exposure_rows gain_q8 never above 4065, row 301 is 4065, 1898 (default)");

}  // namespace velsora::checks::exposure
