// Byte-level predicates the compile-time checks of the tuning data share.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace velsora::checks {

/* Whether two values hold the same bytes; the layout types have no implicit padding. */
template <class T>
constexpr bool same_bytes(const T& a, const T& b) {
    using bytes = std::array<unsigned char, sizeof(T)>;
    return std::bit_cast<bytes>(a) == std::bit_cast<bytes>(b);
}

template <class T, std::size_t N>
constexpr bool all_zero(const T (&values)[N]) {
    return std::ranges::all_of(values, [](const T& v) { return v == T{}; });
}

}  // namespace velsora::checks
