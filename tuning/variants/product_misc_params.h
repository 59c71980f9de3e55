// Mixed scalar parameters of the five product variants. Each is written as
// the kestrimond data plus its differences; pelta is fenwo's apart from its
// bytes and triple (dask's difference from wendora is in dask.h).
#pragma once

#include <bit>

#include "tuning/misc_params.h"
#include "tuning/variants/assign_entries.h"

namespace velsora::variants {

/* Records 0 and 1 of misc_records; record 2 has a smaller rec_value_b. */
inline constexpr misc_record product_misc_record = {
    .rec_zero = 0,
    .rec_factor = 0.5f,
    .rec_value_a = 40.0f,
    .rec_value_b = 32.0f,
};

// Written as bits to fix the exact float. Near 15 neighbouring floats lie about 0.00000095 apart,
// so a rounded literal such as 15.06 would land some forty steps away.
inline constexpr float kestrimond_misc_set_value = std::bit_cast<float>(0x4170F59Au);  // 15.059961
/* The set value of wendora, fenwo, pelta and dask. */
inline constexpr float product_misc_set_value = std::bit_cast<float>(0x41A99062u);  // 21.1955

// Base record for the others: wendora and fenwo copy it, and pelta inherits it through fenwo. An
// edit reaches each of them unless it is overridden on the way; misc_int_b = 255 passes to all
// three, while misc_float_g = 10.0 is replaced in wendora and in fenwo.
inline constexpr sections::misc_params kestrimond_misc_params = {
    .misc_bytes = {62, 62, 62, 62},
    .misc_int_a = 4,
    .misc_float_a = 77.9f,
    .misc_float_b = 1.5f,
    .misc_int_pair = {220, 120},
    .misc_float_quad_a = {16.0f, 1.0f, 16.0f, 1.0f},
    .misc_float_pair_a = {0.5f, 0.8f},
    .misc_short_pair_a = {294, 1},
    .misc_int_b = 255,
    .misc_int_c = 1,
    .misc_zero_a = 0,
    .misc_float_c = 0.5f,
    .misc_int_quad = {200, 115, 125, 70},
    .misc_float_d = 0.1f,
    .misc_zero_b = 0,
    .misc_float_e = 0.1f,
    .misc_float_pair_b = {0.5f, 0.5f},
    .misc_int_d = 305,
    .misc_float_f = 1.0f,
    .misc_float_triple = {9.2f, 9.2f, 9.2f},
    .misc_records =
        {
            product_misc_record,
            product_misc_record,
            [] {
                // Copying the shared record keeps rec_zero, rec_factor and rec_value_a in step
                // with records 0 and 1; just rec_value_b drops, from 32.0 to 16.0.
                misc_record last = product_misc_record;
                last.rec_value_b = 16.0f;
                return last;
            }(),
        },
    .misc_short_pair_b = {0, 2},
    .misc_zero_c = 0,
    .misc_float_pair_c = {0.5f, 1.0f},
    .misc_int_e = 1000,
    .misc_float_pair_d = {0.5f, 1.0f},
    .misc_zero_run = {},
    .misc_float_set = {kestrimond_misc_set_value, kestrimond_misc_set_value, kestrimond_misc_set_value,
                       kestrimond_misc_set_value},
    .misc_float_g = 10.0f,
    .misc_shorts = {1, 42, 3, 1, 8, 1, 1, 10, 3, 42},
    .misc_int_f = 42,
    .misc_float_h = 1.0f,
    .misc_short_pair_c = {0, 42},
    .misc_zero_d = 0,
    .misc_int_g = 1,
    .misc_limits = {.lower = 0, .upper = 255},
    .misc_float_quad_b = {0.25f, 0.25f, 0.5f, 0.5f},
    .misc_words = {0x00FE0000, 0x08FFFFFE, 0x0000FFFF, 0x00C80000, 0x00020002},
    .misc_int_h = 10,
    .misc_float_i = 0.05f,
    .misc_zero_e = {0, 0},
};

// Members not assigned here stay as in kestrimond, among them misc_int_pair {220, 120}, which
// matches the level_pair that wendora_scalar_params also keeps.
inline constexpr sections::misc_params wendora_misc_params = [] {
    sections::misc_params params = kestrimond_misc_params;
    assign_entries(params.misc_bytes, {58, 58, 58, 58});
    // Only the second entry really changes, from 0.8 to 0.5.
    assign_entries(params.misc_float_pair_a, {0.5f, 0.5f});
    // Entry 1 keeps kestrimond's 1.
    params.misc_short_pair_a[0] = 289;
    params.misc_int_d = 290;
    assign_entries(params.misc_float_triple, {7.5f, 7.5f, 7.5f});
    assign_entries(params.misc_float_set, {product_misc_set_value, product_misc_set_value,
                                           product_misc_set_value, product_misc_set_value});
    // A figure of its own, not tied to misc_float_set as fenwo's is.
    params.misc_float_g = 14.86f;
    return params;
}();

// Also the starting point of pelta_misc_params, so each value set here reaches pelta unless it is
// overridden there.
inline constexpr sections::misc_params fenwo_misc_params = [] {
    sections::misc_params params = kestrimond_misc_params;
    assign_entries(params.misc_bytes, {53, 54, 51, 54});
    // The same two figures as level_pair in fenwo_scalar_params; they are written separately, so a
    // change to one does not move the other.
    assign_entries(params.misc_int_pair, {200, 100});
    params.misc_short_pair_a[0] = 217;
    // Entries 0 and 2 change, 200 to 208 and 125 to 130; the other two repeat kestrimond's values.
    assign_entries(params.misc_int_quad, {208, 115, 130, 70});
    params.misc_float_d = 0.5f;
    params.misc_int_d = 326;
    assign_entries(params.misc_float_triple, {8.0f, 8.0f, 8.0f});
    assign_entries(params.misc_float_set, {product_misc_set_value, product_misc_set_value,
                                           product_misc_set_value, product_misc_set_value});
    // Must follow the assignment of misc_float_set: it then reads 21.1955, whereas placed earlier
    // it would pick up kestrimond's 15.059961.
    params.misc_float_g = params.misc_float_set[0];
    return params;
}();

// Copies fenwo's finished record, so misc_float_g arrives as the number 21.1955 and not as a link:
// a new misc_float_set here would leave it unchanged.
inline constexpr sections::misc_params pelta_misc_params = [] {
    sections::misc_params params = fenwo_misc_params;
    assign_entries(params.misc_bytes, {52, 50, 52, 50});
    assign_entries(params.misc_float_triple, {3.4f, 3.4f, 3.4f});
    return params;
}();

}  // namespace velsora::variants
