// Byte limit records and scalar parameters of the five product variants.
// They share most values; a variant close to kestrimond is written as the
// kestrimond data plus its differences (dask's differences from wendora are
// in dask.h).
#pragma once

#include <bit>

#include "tuning/limit_sections.h"
#include "tuning/variants/assign_entries.h"

namespace velsora::variants {

/* A product variant holds one limit record three times. */
constexpr sections::byte_range_sets repeated_record(const byte_range_set& record) {
    return {.records = {record, record, record}, .byte_range_pad = {0, 0}};
}

/* Kestrimond's limit record, held by pelta too. */
inline constexpr byte_range_set kestrimond_limit_record = {
    .range_a = {10, 218},
    .range_b = {8, 240},
    .range_c = {16, 240},
    .signed_values = {66, 145, -96, 252},
};

inline constexpr sections::byte_range_sets kestrimond_byte_range_sets =
    repeated_record(kestrimond_limit_record);

inline constexpr sections::byte_range_sets fenwo_byte_range_sets = repeated_record([] {
    byte_range_set record = kestrimond_limit_record;
    record.signed_values[1] = 155;
    return record;
}());

inline constexpr sections::byte_range_sets wendora_byte_range_sets = repeated_record({
    .range_a = {10, 217},
    .range_b = {8, 240},
    .range_c = {16, 240},
    .signed_values = {64, 134, -114, 252},
});

inline constexpr sections::scalar_params kestrimond_scalar_params = {
    .level_pair = {220, 120},
    .factor_pair_a = {1.1f, 0.9f},
    .int_quad = {10, -20, -20, 2},
    .factor_pair_b = {2.0f, std::bit_cast<float>(0x3FAB84BAu)},  // 1.339988, not 1.34
    .short_pair = {60, 101},
    .byte_quad_a = {75, 75, 60, 12},
    .byte_quad_b = {8, 15, 12, 1},
    .byte_pair_a = {15, 25},
    .short_value = 1000,
    .byte_quad_c = {8, 15, 12, 0},
    .factor_c = 1.1f,
    .triple_a = {1.0f, 1.0f, 1.0f},
    .triple_b = {3.9f, 3.9f, 3.9f},
    .unit_factor_pair = {1.0f, 1.0f},
    .int_params =
        {
            1, 80,  20, 5,   40, 20, 5,  2,  //  0..7
            1, 100, 1,  20,  90, 1,  15, 3,  //  8..15
            1, 1,   1,  100, 5,  5,  1,  3,  // 16..23
            1, 100, 5,  1,   60, 20, 48, 1,  // 24..31
        },
    .factor_pair_d = {1.15f, 0.9f},
    .flag_bytes = {1, 1, 1, 1},
};

inline constexpr sections::scalar_params wendora_scalar_params = [] {
    sections::scalar_params params = kestrimond_scalar_params;
    params.int_quad[0] = 8;
    assign_entries(params.byte_quad_a, {62, 75, 50, 12});
    params.int_params[8] = 20;
    params.int_params[30] = 70;
    return params;
}();

inline constexpr sections::scalar_params fenwo_scalar_params = [] {
    sections::scalar_params params = kestrimond_scalar_params;
    assign_entries(params.level_pair, {200, 100});
    return params;
}();

inline constexpr sections::scalar_params pelta_scalar_params = [] {
    sections::scalar_params params = kestrimond_scalar_params;
    assign_entries(params.level_pair, {240, 140});
    return params;
}();

}  // namespace velsora::variants
