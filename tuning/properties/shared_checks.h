// SPDX-License-Identifier: Apache-2.0
// The checks that many properties share: repeated bytes, zero bytes, runs of
// one value, values that never fall, ranges.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"

namespace velsora::properties {

namespace detail {

/* Calls visit(element, member or null, first byte, bytes) for every cell of the field, in block order. */
template <class Visit>
constexpr void each_cell(const layout::field& f, Visit visit) {
    for (std::size_t e = 0; e < f.count; ++e) {
        const std::size_t base = e * f.type->size;
        if (!f.type->is_record()) {
            visit(e, nullptr, base, f.type->size);
            continue;
        }
        for (const layout::member_info& m : *f.type) visit(e, &m, base + m.offset, m.size);
    }
}

}  // namespace detail

/*
 * Each stored float32 is off its decimal by up to a few 1e-8; a sum or
 * product that lands exactly on the edge of its decimal tolerance (a row
 * summing to 1.0001) may fall a hair outside it. Tolerances add this.
 */
inline constexpr double FLOAT_ROUNDING = 1e-6;

constexpr double distance(double a, double b) {
    return a > b ? a - b : b - a;
}

/* low <= value <= high; false for NaN. */
template <class T>
constexpr bool within(T value, T low, T high) {
    return low <= value && value <= high;
}

template <class T>
constexpr std::array<unsigned char, sizeof(T)> bytes_of(const T& value) {
    return std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
}

/* Whether two values hold the same bytes; the layout types have no implicit padding. */
template <class T>
constexpr bool same_bytes(const T& a, const T& b) {
    return bytes_of(a) == bytes_of(b);
}

/*
 * Reports every cell of the fields that cover block bytes first .. first +
 * size - 1, of which `mine` holds the bytes, where they differ from `theirs`;
 * where `theirs` are the bytes of the block from theirs_first on, each
 * finding names the cell there that it is compared with.
 */
template <std::size_t Size>
constexpr void report_differing_bytes(report& r, std::size_t first,
                                      const std::array<unsigned char, Size>& mine,
                                      const std::array<unsigned char, Size>& theirs,
                                      std::optional<std::size_t> theirs_first = {}) {
    if (mine == theirs) return;
    for (std::size_t field = layout::field_at(first);
         field < layout::field_table.size() && layout::field_table[field].offset < first + Size; ++field) {
        const layout::field& f = layout::field_table[field];
        const std::size_t base = f.offset - first;
        detail::each_cell(f,
                          [&](std::size_t e, const layout::member_info* m, std::size_t at, std::size_t size) {
                              if (std::equal(mine.begin() + base + at, mine.begin() + base + at + size,
                                             theirs.begin() + base + at))
                                  return;
                              std::optional<std::size_t> against;
                              if (theirs_first) against = *theirs_first + base + at;
                              r.add(field, e, 1, m ? m->name : std::string_view{}, {}, against);
                          });
    }
}

/* Reports every cell of field k of the group whose bytes differ from the same cell of `expected`. */
template <class Group>
constexpr void report_differing(report& r, const zsl_tuning_block& b, const Group& group, std::size_t k,
                                const typename Group::value_type& expected) {
    report_differing_bytes(r, layout::field_table[group.fields[k]].offset, bytes_of(group(b, k)),
                           bytes_of(expected));
}

/* Reports every cell of field k of the copy whose bytes differ from the same cell of field j of the original.
 */
template <class Copy, class Original>
constexpr void report_differing(report& r, const zsl_tuning_block& b, const Copy& copy, std::size_t k,
                                const Original& original, std::size_t j) {
    report_differing_bytes(r, layout::field_table[copy.fields[k]].offset, bytes_of(copy(b, k)),
                           bytes_of(original(b, j)), layout::field_table[original.fields[j]].offset);
}

/* Every cell of the copy holds the bytes of the same cell of the original region. */
template <class T, std::size_t N>
constexpr void repeats(report& r, const zsl_tuning_block& b, const field_region<T, N>& copy,
                       const field_region<T, N>& original) {
    report_differing_bytes(r, copy.offset, bytes_of(copy(b)), bytes_of(original(b)), original.offset);
}

/* Every field of the copy holds the bytes of the same field of the original. */
template <class Group>
constexpr void repeats(report& r, const zsl_tuning_block& b, const Group& copy, const Group& original) {
    for (std::size_t k = 0; k < copy.size(); ++k) report_differing(r, b, copy, k, original, k);
}

/* Every field of the group repeats field 0 of the same group. */
template <class Group>
constexpr void repeat_the_first(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 1; k < group.size(); ++k) report_differing(r, b, group, k, group, 0);
}

/* Every cell of the group's fields holds zero bytes. */
template <class Group>
constexpr void all_zero(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 0; k < group.size(); ++k) report_differing(r, b, group, k, {});
}

/* Calls holds(value) for each element of every field of the group and reports those it is false for. */
template <class Group, class Holds>
constexpr void each_element(report& r, const zsl_tuning_block& b, const Group& group, Holds holds) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const auto& values = group(b, k);
        for (std::size_t e = 0; e < std::size(values); ++e) {
            if (!holds(values[e])) r.cells(group, k, e);
        }
    }
}

/* Every element of each field of the group equals its element 0. */
template <class Group>
constexpr void hold_one_value(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const auto& values = group(b, k);
        for (std::size_t e = 1; e < std::size(values); ++e) {
            if (!(values[e] == values[0])) r.compared(group, k, e, 0);
        }
    }
}

/* Each element of every field of the group is at least the one before it. */
template <class Group>
constexpr void never_fall(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const auto& values = group(b, k);
        for (std::size_t e = 1; e < std::size(values); ++e) {
            if (!(values[e] >= values[e - 1])) r.compared(group, k, e, e - 1);
        }
    }
}

}  // namespace velsora::properties
