// Element types that recur across the sections of the tuning block.
#pragma once

#include <cstdint>

namespace velsora {

/**
 * struct range_bounds - bounds of the conditions under which the parameter
 * set that follows applies. Opens most parameter sets of the block.
 *
 * @float_start: lower bound of a floating-point quantity
 * @float_end:   upper bound of the same quantity; never below @float_start
 * @int_start:   lower bound of an integer quantity
 * @int_end:     upper bound of the same quantity; never below @int_start
 */
struct range_bounds {
    float float_start;
    float float_end;
    std::int32_t int_start;
    std::int32_t int_end;
};
static_assert(sizeof(range_bounds) == 16 && alignof(range_bounds) == 4,
              "range_bounds must be 16 bytes, 4-aligned");

/**
 * struct float_int_quad - two floats and two integers of a parameter set,
 * most often directly behind its range_bounds.
 *
 * @f0: first float
 * @f1: second float; usually not greater than @f0
 * @i0: first integer
 * @i1: second integer; usually not greater than @i0
 */
struct float_int_quad {
    float f0;
    float f1;
    std::int32_t i0;
    std::int32_t i1;
};
static_assert(sizeof(float_int_quad) == 16 && alignof(float_int_quad) == 4,
              "float_int_quad must be 16 bytes, 4-aligned");

}  // namespace velsora
