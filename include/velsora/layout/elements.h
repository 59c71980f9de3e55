// SPDX-License-Identifier: Apache-2.0
// Element types that recur across the sections of the tuning block.
#pragma once

#include <cstdint>

namespace velsora {

/**
 * struct range_bounds - bounds of the conditions under which the parameter
 * set that follows applies. Opens most parameter sets of the block. Which
 * quantities the host compares with the bounds, and how it blends or
 * switches between the sets they open, is not known.
 *
 * @float_start: lower bound of a floating-point quantity
 * @float_end:   upper bound of the same quantity
 * @int_start:   lower bound of an integer quantity
 * @int_end:     upper bound of the same quantity
 */
struct range_bounds {
    float float_start;
    float float_end;
    std::int32_t int_start;
    std::int32_t int_end;
};
static_assert(sizeof(range_bounds) == 16 && alignof(range_bounds) == 4);

/**
 * struct float_int_quad - two floats and two integers of a parameter set,
 * most often directly behind its range_bounds. What the four values stand
 * for is not known.
 */
struct float_int_quad {
    float f0;
    float f1;
    std::int32_t i0;
    std::int32_t i1;
};
static_assert(sizeof(float_int_quad) == 16 && alignof(float_int_quad) == 4);

}  // namespace velsora
