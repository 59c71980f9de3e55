// Setting a whole array field of a copied section at once, for the variants
// that are another variant's data plus their differences.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

namespace velsora::variants {

/* assign_entries(misc.misc_bytes, {58, 58, 58, 58}) sets all four bytes. */
template <class T, std::size_t N>
constexpr void assign_entries(T (&field)[N], const std::type_identity_t<std::array<T, N>>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        field[i] = values[i];
    }
}

}  // namespace velsora::variants
