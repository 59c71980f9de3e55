// SPDX-License-Identifier: Apache-2.0
// How a property reaches the fields it concerns: through the block's types, by
// a member path written once, from which the field table gives the field's
// index and name; a path that is no whole field stops the build.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tuning/fields/field_table.h"

namespace velsora::properties {

/**
 * struct field_group - fields of one C++ type T that a property reads alike;
 * field k is group(block, k).
 *
 * @fields:  the fields, by their index in layout::field_table
 * @paths:   how each of them is reached in a block, from its index
 * @indices: the index each path is taken at
 */
template <class T, std::size_t N>
struct field_group {
    using value_type = T;

    std::array<std::size_t, N> fields;
    std::array<const T& (*)(const zsl_tuning_block&, std::size_t), N> paths;
    std::array<std::size_t, N> indices;

    static constexpr std::size_t size() { return N; }
    constexpr const T& operator()(const zsl_tuning_block& block, std::size_t k) const {
        return paths[k](block, indices[k]);
    }
};

/* Called where a path ends on no whole field of the table: constant evaluation stops here. */
inline void path_is_not_a_field() {}

namespace detail {

/* The index of the record's member of that name; a record that only holds an array answers to any name. */
constexpr std::size_t member_named(const layout::type_info& record, std::string_view name) {
    for (std::size_t i = 0; i < record.member_count; ++i) {
        const std::string_view member = record.members[i].name;
        if (member == name || (record.member_count == 1 && member.empty())) return i;
    }
    path_is_not_a_field();
    return 0;
}

/*
 * Block offset of a member path from the block as written in C++
 * ("shading_meshes.records[i].plane_0"), i standing for index; an index
 * in the path is one digit or i.
 */
constexpr std::size_t path_offset(std::string_view path, std::size_t index) {
    const layout::type_info* type = &layout::type_of<zsl_tuning_block>;
    std::size_t offset = 0;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        std::size_t element = 0;
        if (segment.ends_with("]")) {
            const char at = segment[segment.size() - 2];
            element = at == 'i' ? index : static_cast<std::size_t>(at - '0');
            segment.remove_suffix(3);
        }
        const layout::member_info& m = type->members[member_named(*type, segment)];
        offset += m.offset + element * m.type->size;
        type = m.type;
    }
    return offset;
}

}  // namespace detail

/* The fields along a path for i = 0..N-1; see VELSORA_FIELDS. */
template <std::size_t N, class Path>
constexpr auto fields_along(std::string_view path, Path reach) {
    using T = std::remove_cvref_t<decltype(reach(std::declval<const zsl_tuning_block&>(), 0))>;
    field_group<T, N> group{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t offset = detail::path_offset(path, i);
        const std::size_t field = layout::field_at(offset);
        if (layout::field_table[field].offset != offset || layout::field_table[field].size() != sizeof(T))
            path_is_not_a_field();
        group.fields[i] = field;
        group.paths[i] = reach;
        group.indices[i] = i;
    }
    return group;
}

/**
 * struct field_region - a stretch of the block that holds several whole
 * fields, as a record of records does.
 *
 * @offset: its block offset
 * @fields: the fields it holds, by their index in layout::field_table
 * @path:   how it is reached in a block
 */
template <class T, std::size_t N>
struct field_region {
    using value_type = T;

    std::size_t offset;
    std::array<std::size_t, N> fields;
    const T& (*path)(const zsl_tuning_block&);

    static constexpr std::size_t size() { return N; }
    constexpr const T& operator()(const zsl_tuning_block& block) const { return path(block); }
};

/* The number of fields that a stretch of whole fields holds. */
constexpr std::size_t fields_within(std::string_view path, std::size_t size) {
    const std::size_t first = detail::path_offset(path, 0);
    std::size_t field = layout::field_at(first);
    if (layout::field_table[field].offset != first) path_is_not_a_field();
    std::size_t count = 0;
    for (; field < layout::field_table.size() && layout::field_table[field].offset < first + size;
         ++field, ++count) {
        if (layout::field_table[field].end() > first + size) path_is_not_a_field();
    }
    return count;
}

/* The region a path reaches; see VELSORA_REGION. */
template <std::size_t N, class Path>
constexpr auto region_along(std::string_view path, Path reach) {
    using T = std::remove_cvref_t<decltype(reach(std::declval<const zsl_tuning_block&>()))>;
    field_region<T, N> region{detail::path_offset(path, 0), {}, reach};
    for (std::size_t k = 0; k < N; ++k) region.fields[k] = layout::field_at(region.offset) + k;
    return region;
}

/* The fields of the groups, in the order given. */
template <class T, std::size_t... N>
constexpr field_group<T, (N + ...)> join(const field_group<T, N>&... groups) {
    field_group<T, (N + ...)> joined{};
    std::size_t next = 0;
    const auto append = [&](const auto& group) {
        for (std::size_t k = 0; k < group.size(); ++k, ++next) {
            joined.fields[next] = group.fields[k];
            joined.paths[next] = group.paths[k];
            joined.indices[next] = group.indices[k];
        }
    };
    (append(groups), ...);
    return joined;
}

/* The fields k of the group, in the order given. */
template <class T, std::size_t N, std::size_t M>
constexpr field_group<T, M> pick(const field_group<T, N>& group, const std::size_t (&ks)[M]) {
    field_group<T, M> picked{};
    for (std::size_t j = 0; j < M; ++j) {
        picked.fields[j] = group.fields[ks[j]];
        picked.paths[j] = group.paths[ks[j]];
        picked.indices[j] = group.indices[ks[j]];
    }
    return picked;
}

/* Whether the fields are exactly the fields of the table whose elements are of the type (by its name). */
constexpr bool every_field_of_type(std::span<const std::size_t> fields, const layout::type_info& type) {
    std::size_t of_type = 0;
    for (const layout::field& f : layout::field_table) of_type += f.type->name == type.name;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (layout::field_table[fields[k]].type->name != type.name) return false;
        if (std::find(fields.begin(), fields.begin() + k, fields[k]) != fields.begin() + k) return false;
    }
    return fields.size() == of_type;
}

/* The field indices of groups of any types, for a property that reads them all. */
template <class... Groups>
constexpr auto fields_of(const Groups&... groups) {
    std::array<std::size_t, (Groups::size() + ...)> fields{};
    std::size_t next = 0;
    ((std::copy(groups.fields.begin(), groups.fields.end(), fields.begin() + next), next += groups.size()),
     ...);
    return fields;
}

/* Groups of different types that a property reads alike, and all their fields. */
template <class... Groups>
struct group_set {
    std::tuple<Groups...> groups;
    std::array<std::size_t, (Groups::size() + ...)> fields;

    /* Calls f(group) for each group of the set. */
    template <class F>
    constexpr void each(F f) const {
        std::apply([&](const Groups&... group) { (f(group), ...); }, groups);
    }
};

template <class... Groups>
constexpr group_set<Groups...> set_of(const Groups&... groups) {
    return {{groups...}, fields_of(groups...)};
}

}  // namespace velsora::properties

/*
 * The fields reached from a block b by the member path (C++ names, as
 * shading_meshes.records[i].plane_0) for i = 0..count-1, as a field_group;
 * the build stops where a path does not end on a whole field of the table.
 */
#define VELSORA_FIELDS(path, count)                                                                      \
    ::velsora::properties::fields_along<count>(                                                          \
        #path, [](const ::velsora::zsl_tuning_block& b, [[maybe_unused]] std::size_t i) -> const auto& { \
            return b.path;                                                                               \
        })
#define VELSORA_FIELD(path) VELSORA_FIELDS(path, 1)
/* The stretch of whole fields reached from a block b by the member path, as a field_region. */
#define VELSORA_REGION(path)                                                        \
    ::velsora::properties::region_along<::velsora::properties::fields_within(       \
        #path, sizeof(::std::declval<const ::velsora::zsl_tuning_block&>().path))>( \
        #path, [](const ::velsora::zsl_tuning_block& b) -> const auto& { return b.path; })
