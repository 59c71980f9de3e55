// What the byte limit records, the scalar parameters and the mixed
// parameters must hold in every variant; a failing check names the variant
// and the field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "tuning/checks/byte_checks.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks::scalar_values {

using checks::all_zero;

// Checks relations between values inside each variant's tuning data while compiling, with no work
// left for run time. Small constexpr predicates cover the rules that need a loop or are used more
// than once, and one macro combines them with direct comparisons and applies the whole list to a
// variant. The rules mostly constrain fields against each other, so a variant may choose its own
// numbers as long as pairs, copies and orderings stay consistent. Changing a value in a variant
// can therefore require changing its partner field too.
template <class T, std::size_t N>
constexpr bool all_equal(const T (&values)[N]) {
    for (const T& value : values) {
        // Comparing with the first entry is enough, since equality to one common value makes the
        // entries equal to each other. The loop also compares that first entry with itself, so an
        // array starting with a NaN fails instead of passing unnoticed. The comparison is exact:
        // floats that differ only by rounding count as different.
        if (!(value == values[0])) {
            return false;
        }
    }
    return true;
}

// Walks the three ranges of each record and stops at the first one that is not ascending. Only the
// byte limits are examined; signed_values in the same record are not covered, so a change to those
// passes here unseen.
constexpr bool limits_ascend(const sections::byte_range_sets& sets) {
    for (const byte_range_set& record : sets.records) {
        // The braces build a temporary list of copies, which lets one loop body handle three
        // separately named members. A range added to the record has to be added to this list as
        // well, or it goes unchecked.
        for (const byte_limits& limits : {record.range_a, record.range_b, record.range_c}) {
            // Strict, so an empty range fails: 10 and 10 is rejected, 10 and 11 is accepted.
            if (!(limits.lower < limits.upper)) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool above_and_below_one(const float (&factors)[2]) {
    return factors[0] > 1.0f && factors[1] < 1.0f;
}

// Takes the array by reference with its length in the type, so an array of another length does not
// compile. One bad record is enough to fail the whole set, and the message then does not tell
// which record it was.
constexpr bool records_hold(const misc_record (&records)[MISC_RECORD_COUNT]) {
    for (const misc_record& record : records) {
        // Comparing a float with 0.5f exactly is sound because 0.5 has an exact binary form. Equal
        // values also fail the last condition: rec_value_a must be strictly greater than
        // rec_value_b.
        if (record.rec_zero != 0 || record.rec_factor != 0.5f || !(record.rec_value_a > record.rec_value_b)) {
            return false;
        }
    }
    return true;
}

// The argument must be the bare name of a constant in variants, since it is both pasted into
// expressions and turned into message text. Some rules interlock: with misc_int_f at 40,
// misc_shorts entries 1 and 9 and misc_short_pair_c entry 1 must be 40 too, so the value must also
// fit in 16 bits. In misc_int_quad, entries 1 and 2 are free relative to each other: 9, 4, 6, 1
// passes. Limits must match as a pair, so 16 with 255 fails. The last assertion has no semicolon;
// the caller supplies it.
#define VELSORA_CHECK_SCALARS(v)                                                                             \
    static_assert(limits_ascend(variants::v.byte_range_sets),                                                \
                  #v ".byte_range_sets: every range_a, range_b and range_c must have lower < upper");        \
    static_assert(all_zero(variants::v.byte_range_sets.byte_range_pad),                                      \
                  #v ".byte_range_sets.byte_range_pad must be zero");                                        \
    static_assert(variants::v.scalar_params.level_pair[1] == variants::v.scalar_params.level_pair[0] - 100,  \
                  #v ".scalar_params.level_pair: entry 1 must be entry 0 minus 100");                        \
    static_assert(above_and_below_one(variants::v.scalar_params.factor_pair_a),                              \
                  #v ".scalar_params.factor_pair_a: a factor above 1.0, then one below");                    \
    static_assert(variants::v.scalar_params.int_quad[1] == variants::v.scalar_params.int_quad[2] &&          \
                      variants::v.scalar_params.int_quad[1] < 0,                                             \
                  #v ".scalar_params.int_quad: entries 1 and 2 must be equal and negative");                 \
    static_assert(                                                                                           \
        variants::v.scalar_params.byte_quad_b[0] == variants::v.scalar_params.byte_quad_c[0] &&              \
            variants::v.scalar_params.byte_quad_b[1] == variants::v.scalar_params.byte_quad_c[1] &&          \
            variants::v.scalar_params.byte_quad_b[2] == variants::v.scalar_params.byte_quad_c[2],            \
        #v ".scalar_params.byte_quad_c: its first three bytes must be those of byte_quad_b");                \
    static_assert(variants::v.scalar_params.byte_quad_b[3] == 1,                                             \
                  #v ".scalar_params.byte_quad_b: the flag byte must be 1");                                 \
    static_assert(variants::v.scalar_params.byte_quad_c[3] == 0,                                             \
                  #v ".scalar_params.byte_quad_c: the flag byte must be 0");                                 \
    static_assert(all_equal(variants::v.scalar_params.triple_a),                                             \
                  #v ".scalar_params.triple_a: the three values must be equal");                             \
    static_assert(all_equal(variants::v.scalar_params.triple_b),                                             \
                  #v ".scalar_params.triple_b: the three values must be equal");                             \
    static_assert(above_and_below_one(variants::v.scalar_params.factor_pair_d),                              \
                  #v ".scalar_params.factor_pair_d: a factor above 1.0, then one below");                    \
    static_assert(std::ranges::all_of(variants::v.scalar_params.flag_bytes,                                  \
                                      [](std::uint8_t flag) { return flag <= 1; }),                          \
                  #v ".scalar_params.flag_bytes: each flag must be 0 or 1");                                 \
    static_assert(                                                                                           \
        variants::v.misc_params.misc_int_pair[1] == variants::v.misc_params.misc_int_pair[0] - 100,          \
        #v ".misc_params.misc_int_pair: entry 1 must be entry 0 minus 100");                                 \
    static_assert(                                                                                           \
        variants::v.misc_params.misc_float_quad_a[0] == variants::v.misc_params.misc_float_quad_a[2] &&      \
            variants::v.misc_params.misc_float_quad_a[1] == 1.0f &&                                          \
            variants::v.misc_params.misc_float_quad_a[3] == 1.0f,                                            \
        #v ".misc_params.misc_float_quad_a: entries 0 and 2 equal, entries 1 and 3 1.0");                    \
    static_assert(variants::v.misc_params.misc_short_pair_a[1] == 1,                                         \
                  #v ".misc_params.misc_short_pair_a: entry 1 must be 1");                                   \
    static_assert(variants::v.misc_params.misc_int_quad[0] > variants::v.misc_params.misc_int_quad[1] &&     \
                      variants::v.misc_params.misc_int_quad[0] > variants::v.misc_params.misc_int_quad[2] && \
                      variants::v.misc_params.misc_int_quad[3] < variants::v.misc_params.misc_int_quad[1] && \
                      variants::v.misc_params.misc_int_quad[3] < variants::v.misc_params.misc_int_quad[2],   \
                  #v ".misc_params.misc_int_quad: entry 0 must be the largest and entry 3 the smallest");    \
    static_assert(all_equal(variants::v.misc_params.misc_float_pair_b),                                      \
                  #v ".misc_params.misc_float_pair_b: the two values must be equal");                        \
    static_assert(all_equal(variants::v.misc_params.misc_float_triple),                                      \
                  #v ".misc_params.misc_float_triple: the three values must be equal");                      \
    static_assert(records_hold(variants::v.misc_params.misc_records), #v                                     \
                  ".misc_params.misc_records: rec_zero 0, rec_factor 0.5, rec_value_a above rec_value_b");   \
    static_assert(all_equal(variants::v.misc_params.misc_float_set),                                         \
                  #v ".misc_params.misc_float_set: the four values must be equal");                          \
    static_assert(                                                                                           \
        variants::v.misc_params.misc_shorts[1] == variants::v.misc_params.misc_int_f &&                      \
            variants::v.misc_params.misc_shorts[9] == variants::v.misc_params.misc_int_f &&                  \
            variants::v.misc_params.misc_short_pair_c[1] == variants::v.misc_params.misc_int_f,              \
        #v ".misc_params.misc_int_f: must equal misc_shorts entries 1 and 9 and misc_short_pair_c entry 1"); \
    static_assert(variants::v.misc_params.misc_short_pair_c[0] == 0,                                         \
                  #v ".misc_params.misc_short_pair_c: entry 0 must be zero");                                \
    static_assert((variants::v.misc_params.misc_limits.lower == 16 &&                                        \
                   variants::v.misc_params.misc_limits.upper == 235) ||                                      \
                      (variants::v.misc_params.misc_limits.lower == 0 &&                                     \
                       variants::v.misc_params.misc_limits.upper == 255),                                    \
                  #v ".misc_params.misc_limits: must be 16, 235 (nominal luma) or 0, 255 (full range)");     \
    static_assert(                                                                                           \
        variants::v.misc_params.misc_float_pair_c[0] == variants::v.misc_params.misc_float_pair_d[0] &&      \
            variants::v.misc_params.misc_float_pair_c[1] == variants::v.misc_params.misc_float_pair_d[1],    \
        #v ".misc_params.misc_float_pair_d: must equal misc_float_pair_c");                                  \
    static_assert(                                                                                           \
        variants::v.misc_params.misc_float_quad_b[0] == variants::v.misc_params.misc_float_quad_b[1] &&      \
            variants::v.misc_params.misc_float_quad_b[2] == variants::v.misc_params.misc_float_quad_b[3],    \
        #v ".misc_params.misc_float_quad_b: entries 0 and 1 equal, entries 2 and 3 equal");                  \
    static_assert(variants::v.misc_params.misc_zero_a == 0, #v ".misc_params.misc_zero_a must be zero");     \
    static_assert(variants::v.misc_params.misc_zero_b == 0, #v ".misc_params.misc_zero_b must be zero");     \
    static_assert(variants::v.misc_params.misc_zero_c == 0, #v ".misc_params.misc_zero_c must be zero");     \
    static_assert(variants::v.misc_params.misc_zero_d == 0, #v ".misc_params.misc_zero_d must be zero");     \
    static_assert(all_zero(variants::v.misc_params.misc_zero_e),                                             \
                  #v ".misc_params.misc_zero_e must be zero");                                               \
    static_assert(all_zero(variants::v.misc_params.misc_zero_run),                                           \
                  #v ".misc_params.misc_zero_run must be zero")

// Each use expands to the full list for one variant, independent of the others, so their order is
// free. A new variant is checked only once its header is included above and a line for it is added
// here.
VELSORA_CHECK_SCALARS(default_variant);
VELSORA_CHECK_SCALARS(kestrimond_variant);
VELSORA_CHECK_SCALARS(wendora_variant);
VELSORA_CHECK_SCALARS(fenwo_variant);
VELSORA_CHECK_SCALARS(pelta_variant);
// Has to stay ahead of the #undef below, which keeps the macro from leaking into files that
// include this header.
VELSORA_CHECK_SCALARS(dask_variant);
#undef VELSORA_CHECK_SCALARS

}  // namespace velsora::checks::scalar_values
