// The exposure progression: how the rows of an exposure table are built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "tuning/exposure_table.h"

namespace velsora::variants {

/* One row's exposure is the row before it times this step. */
inline constexpr double EXPOSURE_STEP = 1.03;
/* Highest gain; once a row reaches it, only the line count grows. */
inline constexpr std::int32_t EXPOSURE_GAIN_CEILING = 4096;
inline constexpr std::int32_t EXPOSURE_GAIN_UNITY = 256;

enum class gain_rounding { half_up, truncate };

/**
 * struct exposure_progression - how the rows of an exposure table follow
 * each other.
 *
 * @first_row:   row 0
 * @line_cap:    most lines a row takes below the gain ceiling; 0: no cap
 * @pinned_gain: a gain that gets a row of its own at the line cap; 0: none
 * @rounding:    how a row's gain is made whole
 * @rows:        rows built, from row 0; the rows after them stay zero
 */
struct exposure_progression {
    exposure_row first_row;
    std::int32_t line_cap;
    std::int32_t pinned_gain;
    gain_rounding rounding;
    std::size_t rows;
};

/*
 * Builds the rows of a progression into the table.
 *
 * Each row carries the exposure of the row before it one step further:
 * T = E x 1.03, in double precision, E = gain_q8 x line_count / 256.  Below
 * the gain ceiling the row takes the whole part of T in lines, but not more
 * than the line cap, and the gain that makes up the rest, T / lines x 256,
 * rounded half up (257.5 gives 258) or truncated.  A row whose gain would
 * pass 4096 takes 4096 and the whole part of T x 256 / 4096 in lines, and so
 * does every row after it: past the ceiling the cap no longer holds and the
 * lines alone carry the step.
 *
 * The pinned gain gets a row of its own, once, while the lines sit at the
 * cap: the row whose gain would step from below the pinned gain to above it
 * holds exactly the pinned gain instead, and the next row steps on from
 * there, so every row after it lies one row later than without the pin.
 */
constexpr sections::exposure_table build_exposure_table(sections::exposure_table table,
                                                        const exposure_progression& p) {
    table.exposure_rows[0] = p.first_row;
    bool past_ceiling = false;
    bool pinned = false;
    for (std::size_t k = 1; k < p.rows; ++k) {
        const exposure_row& prev = table.exposure_rows[k - 1];
        const double target = static_cast<double>(exposure_q8(prev)) / EXPOSURE_GAIN_UNITY * EXPOSURE_STEP;
        const auto lines_at_ceiling =
            static_cast<std::int32_t>(target * EXPOSURE_GAIN_UNITY / EXPOSURE_GAIN_CEILING);
        if (past_ceiling) {
            table.exposure_rows[k] = {EXPOSURE_GAIN_CEILING, lines_at_ceiling};
            continue;
        }
        std::int32_t lines = static_cast<std::int32_t>(target);
        if (p.line_cap != 0 && lines > p.line_cap) lines = p.line_cap;
        const double gain = target / lines * EXPOSURE_GAIN_UNITY;
        const auto whole_gain =
            static_cast<std::int32_t>(p.rounding == gain_rounding::half_up ? gain + 0.5 : gain);
        if (whole_gain > EXPOSURE_GAIN_CEILING) {
            past_ceiling = true;
            table.exposure_rows[k] = {EXPOSURE_GAIN_CEILING, lines_at_ceiling};
        } else if (!pinned && p.pinned_gain != 0 && lines == p.line_cap && prev.gain_q8 < p.pinned_gain &&
                   whole_gain > p.pinned_gain) {
            pinned = true;
            table.exposure_rows[k] = {p.pinned_gain, lines};
        } else {
            table.exposure_rows[k] = {whole_gain, lines};
        }
    }
    return table;
}

/* The table with rows placed from first_row on. */
template <std::size_t N>
constexpr sections::exposure_table with_rows(sections::exposure_table table, std::size_t first_row,
                                             const exposure_row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) table.exposure_rows[first_row + i] = rows[i];
    return table;
}

}  // namespace velsora::variants
