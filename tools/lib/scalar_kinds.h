// SPDX-License-Identifier: Apache-2.0
// The stored scalars by kind: the C++ type of each element kind, one visit
// over the kinds, and reading and writing a scalar at any byte address.  A new
// kind of element is added here and in the field table's types alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "tuning/fields/field_layout.h"

namespace velsora::tools {

/* The value of type T stored at the bytes, which need not be aligned. */
template <class T>
T load(const unsigned char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class T>
void store(T value, unsigned char* bytes) {
    std::memcpy(bytes, &value, sizeof value);
}

/* The unsigned integer of a float's size, which holds its bits. */
template <class T>
using bits_of = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

/* The stored bits of a scalar of `size` bytes, as an unsigned number. */
inline std::uint64_t stored_bits(const unsigned char* bytes, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes, size);
    return bits;
}

/* "0x" and the value in `digits` hex digits at least. */
inline std::string hex(std::uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llx", digits, static_cast<unsigned long long>(value));
    return text;
}

/*
 * Calls visit(std::type_identity<T>{}) with the C++ type T in which the kind
 * is stored and returns its result; a record is no scalar and gets `record`.
 */
template <class Result, class Visit>
Result visit_scalar(layout::element_kind kind, Visit&& visit, Result record) {
    using layout::element_kind;
    switch (kind) {
        case element_kind::uint8:
            return visit(std::type_identity<std::uint8_t>{});
        case element_kind::int8:
            return visit(std::type_identity<std::int8_t>{});
        case element_kind::uint16:
            return visit(std::type_identity<std::uint16_t>{});
        case element_kind::int16:
            return visit(std::type_identity<std::int16_t>{});
        case element_kind::uint32:
            return visit(std::type_identity<std::uint32_t>{});
        case element_kind::int32:
            return visit(std::type_identity<std::int32_t>{});
        case element_kind::float32:
            return visit(std::type_identity<float>{});
        case element_kind::float64:
            return visit(std::type_identity<double>{});
        case element_kind::record:
            break;
    }
    return record;
}

/* Whether the kind is stored as a floating-point number. */
constexpr bool is_float(layout::element_kind kind) {
    return kind == layout::element_kind::float32 || kind == layout::element_kind::float64;
}

}  // namespace velsora::tools
