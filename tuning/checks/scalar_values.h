// What the byte limit records, the scalar parameters and the mixed
// parameters must hold in every variant. A failing check names the field;
// the compiler's instantiation note names the variant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "tuning/variants/byte_checks.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks::scalar_values {

using variants::all_zero;

template <class T, std::size_t N>
constexpr bool all_equal(const T (&values)[N]) {
    for (const T& value : values) {
        if (!(value == values[0])) {
            return false;
        }
    }
    return true;
}

constexpr bool limits_ascend(const sections::byte_range_sets& sets) {
    for (const byte_range_set& record : sets.records) {
        for (const byte_limits& limits : {record.range_a, record.range_b, record.range_c}) {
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

template <const zsl_tuning_block& block>
constexpr bool byte_range_sets_hold() {
    constexpr const sections::byte_range_sets& sets = block.byte_range_sets;
    static_assert(limits_ascend(sets),
                  "byte_range_sets: every range_a, range_b and range_c must have lower < upper");
    static_assert(all_zero(sets.byte_range_pad), "byte_range_sets.byte_range_pad must be zero");
    return true;
}

template <const zsl_tuning_block& block>
constexpr bool scalar_params_hold() {
    constexpr const sections::scalar_params& params = block.scalar_params;
    static_assert(params.level_pair[1] == params.level_pair[0] - 100,
                  "scalar_params.level_pair: entry 1 must be entry 0 minus 100");
    static_assert(above_and_below_one(params.factor_pair_a),
                  "scalar_params.factor_pair_a: a factor above 1.0, then one below");
    static_assert(params.int_quad[1] == params.int_quad[2] && params.int_quad[1] < 0,
                  "scalar_params.int_quad: entries 1 and 2 must be equal and negative");
    static_assert(params.byte_quad_b[0] == params.byte_quad_c[0] &&
                      params.byte_quad_b[1] == params.byte_quad_c[1] &&
                      params.byte_quad_b[2] == params.byte_quad_c[2],
                  "scalar_params.byte_quad_c: its first three bytes must be those of byte_quad_b");
    static_assert(params.byte_quad_b[3] == 1, "scalar_params.byte_quad_b: the flag byte must be 1");
    static_assert(params.byte_quad_c[3] == 0, "scalar_params.byte_quad_c: the flag byte must be 0");
    static_assert(all_equal(params.triple_a), "scalar_params.triple_a: the three values must be equal");
    static_assert(all_equal(params.triple_b), "scalar_params.triple_b: the three values must be equal");
    static_assert(above_and_below_one(params.factor_pair_d),
                  "scalar_params.factor_pair_d: a factor above 1.0, then one below");
    static_assert(std::ranges::all_of(params.flag_bytes, [](std::uint8_t flag) { return flag <= 1; }),
                  "scalar_params.flag_bytes: each flag must be 0 or 1");
    return true;
}

constexpr bool records_hold(const misc_record (&records)[MISC_RECORD_COUNT]) {
    for (const misc_record& record : records) {
        if (record.rec_zero != 0 || record.rec_factor != 0.5f || !(record.rec_value_a > record.rec_value_b)) {
            return false;
        }
    }
    return true;
}

template <const zsl_tuning_block& block>
constexpr bool misc_params_hold() {
    constexpr const sections::misc_params& misc = block.misc_params;
    static_assert(misc.misc_int_pair[1] == misc.misc_int_pair[0] - 100,
                  "misc_params.misc_int_pair: entry 1 must be entry 0 minus 100");
    static_assert(misc.misc_float_quad_a[0] == misc.misc_float_quad_a[2] &&
                      misc.misc_float_quad_a[1] == 1.0f && misc.misc_float_quad_a[3] == 1.0f,
                  "misc_params.misc_float_quad_a: entries 0 and 2 equal, entries 1 and 3 1.0");
    static_assert(misc.misc_short_pair_a[1] == 1, "misc_params.misc_short_pair_a: entry 1 must be 1");
    static_assert(
        misc.misc_int_quad[0] > misc.misc_int_quad[1] && misc.misc_int_quad[0] > misc.misc_int_quad[2] &&
            misc.misc_int_quad[3] < misc.misc_int_quad[1] && misc.misc_int_quad[3] < misc.misc_int_quad[2],
        "misc_params.misc_int_quad: entry 0 must be the largest and entry 3 the smallest");
    static_assert(all_equal(misc.misc_float_pair_b),
                  "misc_params.misc_float_pair_b: the two values must be equal");
    static_assert(all_equal(misc.misc_float_triple),
                  "misc_params.misc_float_triple: the three values must be equal");
    static_assert(records_hold(misc.misc_records),
                  "misc_params.misc_records: rec_zero 0, rec_factor 0.5, rec_value_a above rec_value_b");
    static_assert(all_equal(misc.misc_float_set),
                  "misc_params.misc_float_set: the four values must be equal");
    static_assert(
        misc.misc_shorts[1] == misc.misc_int_f && misc.misc_shorts[9] == misc.misc_int_f &&
            misc.misc_short_pair_c[1] == misc.misc_int_f,
        "misc_params.misc_int_f: must equal misc_shorts entries 1 and 9 and misc_short_pair_c entry 1");
    static_assert(misc.misc_short_pair_c[0] == 0, "misc_params.misc_short_pair_c: entry 0 must be zero");
    static_assert((misc.misc_limits.lower == 16 && misc.misc_limits.upper == 235) ||
                      (misc.misc_limits.lower == 0 && misc.misc_limits.upper == 255),
                  "misc_params.misc_limits: must be 16, 235 (nominal luma) or 0, 255 (full range)");
    static_assert(misc.misc_float_pair_c[0] == misc.misc_float_pair_d[0] &&
                      misc.misc_float_pair_c[1] == misc.misc_float_pair_d[1],
                  "misc_params.misc_float_pair_d: must equal misc_float_pair_c");
    static_assert(misc.misc_float_quad_b[0] == misc.misc_float_quad_b[1] &&
                      misc.misc_float_quad_b[2] == misc.misc_float_quad_b[3],
                  "misc_params.misc_float_quad_b: entries 0 and 1 equal, entries 2 and 3 equal");
    static_assert(misc.misc_zero_a == 0, "misc_params.misc_zero_a must be zero");
    static_assert(misc.misc_zero_b == 0, "misc_params.misc_zero_b must be zero");
    static_assert(misc.misc_zero_c == 0, "misc_params.misc_zero_c must be zero");
    static_assert(misc.misc_zero_d == 0, "misc_params.misc_zero_d must be zero");
    static_assert(all_zero(misc.misc_zero_e), "misc_params.misc_zero_e must be zero");
    static_assert(all_zero(misc.misc_zero_run), "misc_params.misc_zero_run must be zero");
    return true;
}

template <const zsl_tuning_block& block>
constexpr bool scalar_sections_hold() {
    return byte_range_sets_hold<block>() && scalar_params_hold<block>() && misc_params_hold<block>();
}

static_assert(scalar_sections_hold<variants::default_variant>());
static_assert(scalar_sections_hold<variants::kestrimond_variant>());
static_assert(scalar_sections_hold<variants::wendora_variant>());
static_assert(scalar_sections_hold<variants::fenwo_variant>());
static_assert(scalar_sections_hold<variants::pelta_variant>());
static_assert(scalar_sections_hold<variants::dask_variant>());

}  // namespace velsora::checks::scalar_values
