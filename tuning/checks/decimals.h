// How closely the value checks compare sums and products of stored decimals.
#pragma once

namespace velsora::checks::decimals {

/*
 * Each stored float32 is off its decimal by up to a few 1e-8; a sum or
 * product that lands exactly on the edge of its decimal tolerance (a row
 * summing to 1.0001) may fall a hair outside it. Tolerances add this.
 */
inline constexpr double FLOAT_ROUNDING = 1e-6;

constexpr double distance(double a, double b) {
    return a > b ? a - b : b - a;
}

}  // namespace velsora::checks::decimals
