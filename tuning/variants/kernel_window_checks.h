// Predicates behind the compile-time checks of the kernel, window and
// step-curve data.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>

#include "tuning/elements.h"
#include "tuning/variants/byte_checks.h"

namespace velsora::variants::kernel_window {

/* The sum of the taps, in the type the taps promote to (int for int8 and int16). */
template <class T, std::size_t N>
constexpr auto kernel_sum(const T (&kernel)[N][N]) {
    decltype(T{} + T{}) sum{};
    for (const auto& row : kernel) {
        for (T tap : row) {
            sum += tap;
        }
    }
    return sum;
}

/* Unchanged by reflecting the rows and by reflecting the columns. */
template <class T, std::size_t N>
constexpr bool is_mirror_symmetric(const T (&kernel)[N][N]) {
    for (std::size_t r = 0; r < N; ++r) {
        for (std::size_t c = 0; c < N; ++c) {
            if (kernel[r][c] != kernel[N - 1 - r][c] || kernel[r][c] != kernel[r][N - 1 - c]) {
                return false;
            }
        }
    }
    return true;
}

template <class T, std::size_t N>
constexpr bool is_transpose(const T (&kernel)[N][N], const T (&transpose)[N][N]) {
    for (std::size_t r = 0; r < N; ++r) {
        for (std::size_t c = 0; c < N; ++c) {
            if (transpose[r][c] != kernel[c][r]) {
                return false;
            }
        }
    }
    return true;
}

/* Strictly ascending values. */
template <class T, std::size_t N>
constexpr bool ascends(const T (&values)[N]) {
    return std::ranges::adjacent_find(values, std::ranges::greater_equal{}) == std::ranges::end(values);
}

constexpr bool is_whole(float v) {
    return v == static_cast<float>(static_cast<long long>(v));
}

/* f0 above f1 and i0 above i1. */
constexpr bool leads_strictly_down(const float_int_quad& q) {
    return q.f0 > q.f1 && q.i0 > q.i1;
}

}  // namespace velsora::variants::kernel_window
