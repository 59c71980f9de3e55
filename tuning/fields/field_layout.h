// SPDX-License-Identifier: Apache-2.0
// Descriptions of the layout types for tools that read a block by field name:
// each record type lists its members with offsetof and sizeof, so the
// description follows the struct it describes and cannot silently drift.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace velsora::layout {

/* How one element of a field is stored. */
enum class element_kind : std::uint8_t {
    uint8,
    int8,
    uint16,
    int16,
    uint32,
    int32,
    float32,
    float64,
    record
};

struct member_info;

/**
 * struct type_info - an element type: a scalar or a record of members.
 *
 * @name:         the type's name as the layout documents it ("float32", "range_bounds")
 * @kind:         storage of a scalar, or record
 * @size:         bytes of one element
 * @alignment:    alignment of one element
 * @members:      the members of a record in declaration order; null for a scalar
 * @member_count: number of @members
 */
struct type_info {
    std::string_view name;
    element_kind kind;
    std::size_t size;
    std::size_t alignment;
    const member_info* members;
    std::size_t member_count;

    constexpr bool is_record() const { return kind == element_kind::record; }
    constexpr const member_info* begin() const;
    constexpr const member_info* end() const;
};

/**
 * struct member_info - one member of a record.
 *
 * @name:       the member's name; empty where the record is only an array of
 *              elements, which are then named by their index alone
 * @offset:     offset in the record
 * @size:       bytes of the member as declared
 * @type:       its element type, array extents removed
 * @count:      number of elements (1 for a member that is not an array)
 * @row_length: elements to a row when shown (the last extent of a
 *              multi-dimensional array, the columns of a grid); 0 for no rows
 * @counted_by: a member in front of it that says how many elements are in use
 */
struct member_info {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
    const type_info* type;
    std::size_t count;
    std::size_t row_length;
    std::string_view counted_by;
};

constexpr const member_info* type_info::begin() const {
    return members;
}
constexpr const member_info* type_info::end() const {
    return members + member_count;
}

/* Gap bytes of the layout are members named pad or ending in _pad. */
constexpr bool is_padding_name(std::string_view name) {
    return name == "pad" || name.ends_with("_pad");
}

/* Specialised for every record type with a list `members` of member_info and its `name`. */
template <class T>
struct record_layout;

/* The element type of a member, how many elements it has and the last extent of a multi-dimensional array. */
template <class M>
struct element_of {
    using type = std::remove_all_extents_t<M>;
    static constexpr std::size_t count = sizeof(M) / sizeof(type);
    static constexpr std::size_t row_length = [] {
        if constexpr (std::rank_v < M >> 1) {
            return std::extent_v<M, std::rank_v<M> - 1>;
        } else {
            return std::size_t{0};
        }
    }();
};
template <class T, std::size_t N>
struct element_of<std::array<T, N>> {
    using type = T;
    static constexpr std::size_t count = N;
    static constexpr std::size_t row_length = 0;
};

template <class T>
constexpr type_info scalar(std::string_view name, element_kind kind) {
    return {name, kind, sizeof(T), alignof(T), nullptr, 0};
}

template <class T>
constexpr type_info describe_type() {
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return scalar<T>("uint8", element_kind::uint8);
    else if constexpr (std::is_same_v<T, std::int8_t>)
        return scalar<T>("int8", element_kind::int8);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return scalar<T>("uint16", element_kind::uint16);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return scalar<T>("int16", element_kind::int16);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return scalar<T>("uint32", element_kind::uint32);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return scalar<T>("int32", element_kind::int32);
    else if constexpr (std::is_same_v<T, float>)
        return scalar<T>("float32", element_kind::float32);
    else if constexpr (std::is_same_v<T, double>)
        return scalar<T>("float64", element_kind::float64);
    else {
        static_assert(std::is_standard_layout_v<T>, "a described record must be standard-layout");
        constexpr const auto& members = record_layout<T>::members;
        return {record_layout<T>::name, element_kind::record, sizeof(T), alignof(T),
                members.data(),         members.size()};
    }
}

template <class T>
inline constexpr type_info type_of = describe_type<T>();

/* A member M of a record, from its name, offsetof and sizeof. */
template <class M>
constexpr member_info member(std::string_view name, std::size_t offset, std::size_t size,
                             std::size_t row_length = element_of<M>::row_length,
                             std::string_view counted_by = {}) {
    return {name,       offset,    size, &type_of<typename element_of<M>::type>, element_of<M>::count,
            row_length, counted_by};
}

/*
 * Whether the members tile the record: each starts where the one before it
 * ended, the first at 0, the last ends at the record's size, and each
 * member's size is its element size times its count.  A gap the compiler
 * leaves, a member left out or moved, or a changed member size fails this.
 */
template <class T>
constexpr bool members_tile_record() {
    std::size_t end = 0;
    for (const member_info& m : record_layout<T>::members) {
        if (m.offset != end || m.size != m.type->size * m.count || m.offset % m.type->alignment != 0)
            return false;
        end = m.offset + m.size;
    }
    return end == sizeof(T);
}

/* The name of a record type without its namespace. */
constexpr std::string_view unqualified(std::string_view name) {
    return name.substr(name.rfind(':') + 1);
}

}  // namespace velsora::layout

/* A member of the record being described, from its declaration. */
#define VELSORA_MEMBER(m) \
    ::velsora::layout::member<decltype(record::m)>(#m, offsetof(record, m), sizeof(record::m))
/* A member shown as a grid of rows of `columns` elements. */
#define VELSORA_GRID(m, columns) \
    ::velsora::layout::member<decltype(record::m)>(#m, offsetof(record, m), sizeof(record::m), (columns))
/* A fixed-capacity table whose rows in use are counted by the member `count` in front of it. */
#define VELSORA_COUNTED(m, count)                   \
    ::velsora::layout::member<decltype(record::m)>( \
        #m, offsetof(record, m), sizeof(record::m), \
        ::velsora::layout::element_of<decltype(record::m)>::row_length, #count)
/* The only member of a record that is just an array: its elements go by index. */
#define VELSORA_ELEMENTS(m) \
    ::velsora::layout::member<decltype(record::m)>("", offsetof(record, m), sizeof(record::m))

/* Describes record T by its members, checked to tile it; used inside namespace velsora::layout. */
#define VELSORA_RECORD(T, ...)                                                                        \
    template <>                                                                                       \
    struct record_layout<T> {                                                                         \
        using record = T;                                                                             \
        static constexpr std::string_view name = ::velsora::layout::unqualified(#T);                  \
        static constexpr auto members = std::to_array<::velsora::layout::member_info>({__VA_ARGS__}); \
    };                                                                                                \
    static_assert(::velsora::layout::members_tile_record<T>(),                                        \
                  "the members of " #T " must cover it in order, without a gap")
