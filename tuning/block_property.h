// How a property of one tuning block is written down: the fields it concerns,
// reached through the block's types and named by the field table, and a check
// that reports every cell of a block that breaks it. The same check runs at
// compile time on the built-in blocks and at run time on any block.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "tuning/field_table.h"

namespace velsora::properties {

/**
 * struct finding - a cell, or a run of cells, of a block that breaks a property.
 *
 * @property: the property's name
 * @asks:     what the property asks
 * @field:    the field, by its index in layout::field_table
 * @element:  the first element of the field concerned
 * @count:    elements concerned from @element on: 1, or a whole row or kernel
 *            where the property is about them together
 * @member:   the member of a record element concerned; empty for a scalar or
 *            for a whole record element
 * @measured: what the property measured over the cells, where it asks for a
 *            sum, a mean or a ratio of them
 */
struct finding {
    std::string_view property;
    std::string_view asks;
    std::size_t field;
    std::size_t element;
    std::size_t count;
    std::string_view member;
    std::optional<double> measured;
};

class report;

/**
 * struct property - a rule that the data of every tuning block follows.
 *
 * @name:   a short name, lower case ("tone curves never fall")
 * @fields: the fields it concerns, by their index in layout::field_table
 * @asks:   what it asks of them, one sentence
 * @check:  reports every cell of a block that breaks it
 */
struct property {
    std::string_view name;
    std::span<const std::size_t> fields;
    std::string_view asks;
    void (*check)(const zsl_tuning_block&, report&);
};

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

/* Collects the findings of one property on one block. */
class report {
public:
    constexpr report(const property& checked, std::vector<finding>& found)
        : checked_(checked), found_(found) {}

    /* Elements element .. element + count - 1 of field k of the group break the property. */
    template <class Group>
    constexpr void cells(const Group& group, std::size_t k, std::size_t element, std::size_t count = 1) {
        add(group.fields[k], element, count, {}, {});
    }
    /* The member of element `element` of field k of the group breaks it. */
    template <class Group>
    constexpr void member(const Group& group, std::size_t k, std::size_t element, std::string_view member) {
        add(group.fields[k], element, 1, member, {});
    }
    /* The cells element .. element + count - 1 of field k measure a value the property does not allow. */
    template <class Group>
    constexpr void measured(const Group& group, std::size_t k, std::size_t element, std::size_t count,
                            double value) {
        add(group.fields[k], element, count, {}, value);
    }
    /* The cells of a field of the table, by its index. */
    constexpr void add(std::size_t field, std::size_t element, std::size_t count, std::string_view member,
                       std::optional<double> value) {
        found_.push_back({checked_.name, checked_.asks, field, element, count, member, value});
    }

private:
    const property& checked_;
    std::vector<finding>& found_;
};

/* The findings of one property on a block; empty when the block holds it. */
constexpr std::vector<finding> findings_of(const property& p, const zsl_tuning_block& block) {
    std::vector<finding> found;
    report r(p, found);
    p.check(block, r);
    return found;
}

/* The properties of several tables as one table. */
template <std::size_t... N>
constexpr auto concatenate(const property (&... tables)[N]) {
    std::array<property, (N + ...)> all{};
    std::size_t next = 0;
    ((std::copy(tables, tables + N, all.begin() + next), next += N), ...);
    return all;
}

// ---- what checks share ----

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
 * size - 1, of which `mine` holds the bytes, where they differ from `theirs`.
 */
template <std::size_t Size>
constexpr void report_differing_bytes(report& r, std::size_t first,
                                      const std::array<unsigned char, Size>& mine,
                                      const std::array<unsigned char, Size>& theirs) {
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
                              r.add(field, e, 1, m ? m->name : std::string_view{}, {});
                          });
    }
}

/* Reports every cell of field k of the copy whose bytes differ from the same cell of the original. */
template <class Group>
constexpr void report_differing(report& r, const zsl_tuning_block& b, const Group& copy, std::size_t k,
                                const typename Group::value_type& original) {
    report_differing_bytes(r, layout::field_table[copy.fields[k]].offset, bytes_of(copy(b, k)),
                           bytes_of(original));
}

/* Every cell of the copy holds the bytes of the same cell of the original region. */
template <class T, std::size_t N>
constexpr void repeats(report& r, const zsl_tuning_block& b, const field_region<T, N>& copy,
                       const field_region<T, N>& original) {
    report_differing_bytes(r, copy.offset, bytes_of(copy(b)), bytes_of(original(b)));
}

/* Every field of the copy holds the bytes of the same field of the original. */
template <class Group>
constexpr void repeats(report& r, const zsl_tuning_block& b, const Group& copy, const Group& original) {
    for (std::size_t k = 0; k < copy.size(); ++k) report_differing(r, b, copy, k, original(b, k));
}

/* Every field of the group repeats field 0 of the same group. */
template <class Group>
constexpr void repeat_the_first(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 1; k < group.size(); ++k) report_differing(r, b, group, k, group(b, 0));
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
            if (!(values[e] == values[0])) r.cells(group, k, e);
        }
    }
}

/* Each element of every field of the group is at least the one before it. */
template <class Group>
constexpr void never_fall(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const auto& values = group(b, k);
        for (std::size_t e = 1; e < std::size(values); ++e) {
            if (!(values[e] >= values[e - 1])) r.cells(group, k, e);
        }
    }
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
