// SPDX-License-Identifier: Apache-2.0
// The field table of the tuning block: every field of every section by its
// full name ("colour_matrix_sets[1].matrix_b.coef",
// "exposure_table.exposure_rows"), with its block offset, element type and
// count, the alignment gaps named as padding.  It is built at compile time
// from the descriptions of the layout types, and checked there to cover the
// 38968 bytes exactly once, in order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "tuning/fields/field_descriptions.h"

namespace velsora::layout {

inline constexpr std::size_t no_field = static_cast<std::size_t>(-1);
/* What counted_by holds while the counting field named for it is not found in front of it. */
inline constexpr std::size_t unknown_count_field = no_field - 1;

/**
 * struct field - one field of the block.
 *
 * @name_begin, @name_size: where its full name lies in the table's names
 * @offset:     block offset of its first byte
 * @type:       element type; a record here is one whose members are single scalars
 * @count:      number of elements
 * @row_length: elements to a row when shown; 0 for no rows
 * @counted_by: index of the field that counts the elements in use, or no_field
 * @section:    index of its section among the members of zsl_tuning_block
 * @padding:    whether it is an alignment gap
 */
struct field {
    std::size_t name_begin;
    std::size_t name_size;
    std::size_t offset;
    const type_info* type;
    std::size_t count;
    std::size_t row_length;
    std::size_t counted_by;
    std::size_t section;
    bool padding;

    constexpr std::size_t size() const { return type->size * count; }
    constexpr std::size_t end() const { return offset + size(); }
    constexpr std::string_view name() const;
};

/* One section of the block: a member of zsl_tuning_block and its fields. */
struct section_info {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
    std::size_t first_field;
    std::size_t field_count;
};

/* A record whose members are all single scalars is one element of a field. */
constexpr bool is_flat_record(const type_info& type) {
    if (!type.is_record()) return false;
    for (const member_info& m : type) {
        if (m.type->is_record() || m.count != 1) return false;
    }
    return true;
}

namespace detail {

/* A full name as it is put together while walking the types. */
struct name_path {
    char text[192] = {};
    std::size_t size = 0;

    constexpr void append(std::string_view part) {
        for (char c : part) text[size++] = c;
    }
    constexpr void append_member(std::string_view member) {
        if (size != 0 && !member.empty()) append(".");
        append(member);
    }
    constexpr void append_index(std::size_t index) {
        char digits[20] = {};
        std::size_t n = 0;
        do {
            digits[n++] = static_cast<char>('0' + index % 10);
            index /= 10;
        } while (index != 0);
        append("[");
        while (n != 0) text[size++] = digits[--n];
        append("]");
    }
    constexpr std::string_view view() const { return {text, size}; }
};

/*
 * Calls leaf(name, parent_size, offset, member, section) for every field
 * below the members, in block order: arrays of records laid open element by
 * element, flat records and scalars as fields.
 */
template <class Leaf>
constexpr void walk(const member_info* first, const member_info* last, std::size_t base,
                    const name_path& parent, std::size_t section, Leaf& leaf) {
    for (const member_info* m = first; m != last; ++m) {
        name_path name = parent;
        name.append_member(m->name);
        const std::size_t offset = base + m->offset;
        if (!m->type->is_record() || is_flat_record(*m->type)) {
            leaf(name, parent.size, offset, *m, section);
        } else if (m->count == 1) {
            walk(m->type->begin(), m->type->end(), offset, name, section, leaf);
        } else {
            for (std::size_t i = 0; i < m->count; ++i) {
                name_path element = name;
                element.append_index(i);
                walk(m->type->begin(), m->type->end(), offset + i * m->type->size, element, section, leaf);
            }
        }
    }
}

template <class Leaf>
constexpr void walk_block(Leaf& leaf) {
    const type_info& block = type_of<zsl_tuning_block>;
    for (std::size_t section = 0; section < block.member_count; ++section) {
        walk(block.members + section, block.members + section + 1, 0, name_path{}, section, leaf);
    }
}

struct table_extent {
    std::size_t fields = 0;
    std::size_t name_chars = 0;
};

constexpr table_extent measure() {
    table_extent extent;
    auto count = [&](const name_path& name, std::size_t, std::size_t, const member_info&, std::size_t) {
        ++extent.fields;
        extent.name_chars += name.size;
    };
    walk_block(count);
    return extent;
}

inline constexpr table_extent extent = measure();

struct built_table {
    std::array<field, extent.fields> fields{};
    std::array<char, extent.name_chars> names{};
};

constexpr bool names_equal(const built_table& table, std::size_t begin, std::size_t size,
                           const name_path& name) {
    if (size != name.size) return false;
    for (std::size_t i = 0; i < size; ++i) {
        if (table.names[begin + i] != name.text[i]) return false;
    }
    return true;
}

constexpr built_table build() {
    built_table table;
    std::size_t next = 0;
    std::size_t chars = 0;
    auto add = [&](const name_path& name, std::size_t parent_size, std::size_t offset, const member_info& m,
                   std::size_t section) {
        std::size_t counted_by = m.counted_by.empty() ? no_field : unknown_count_field;
        if (!m.counted_by.empty()) {
            name_path count_name;
            count_name.append(std::string_view(name.text, parent_size));
            count_name.append_member(m.counted_by);
            for (std::size_t j = 0; j < next; ++j) {
                if (names_equal(table, table.fields[j].name_begin, table.fields[j].name_size, count_name)) {
                    counted_by = j;
                }
            }
        }
        table.fields[next++] = {chars,      name.size, offset,
                                m.type,     m.count,   m.row_length,
                                counted_by, section,   is_padding_name(m.name)};
        for (std::size_t i = 0; i < name.size; ++i) table.names[chars++] = name.text[i];
    };
    walk_block(add);
    return table;
}

inline constexpr built_table table = build();

}  // namespace detail

inline constexpr std::span<const field> field_table{detail::table.fields};

constexpr std::string_view field::name() const {
    return {detail::table.names.data() + name_begin, name_size};
}

inline constexpr std::array<section_info, type_of<zsl_tuning_block>.member_count> section_table = [] {
    std::array<section_info, type_of<zsl_tuning_block>.member_count> sections{};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const member_info& m = type_of<zsl_tuning_block>.members[s];
        sections[s] = {m.name, m.offset, m.size, no_field, 0};
    }
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        section_info& section = sections[field_table[i].section];
        if (section.field_count++ == 0) section.first_field = i;
    }
    return sections;
}();

/* The first field that does not start where the one before it ended (the
   first at 0), or field_table.size() when the last does not end the block. */
constexpr std::size_t first_misplaced_field() {
    std::size_t end = 0;
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        if (field_table[i].offset != end) return i;
        end = field_table[i].end();
    }
    return end == ZSL_BLOCK_SIZE ? no_field : field_table.size();
}

/* The first field that does not lie at a multiple of its element's alignment, or no_field. */
constexpr std::size_t first_misaligned_field() {
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        if (field_table[i].offset % field_table[i].type->alignment != 0) return i;
    }
    return no_field;
}

/* The first counted table whose counting field is not a field in front of it, or no_field. */
constexpr std::size_t first_table_without_its_count() {
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        if (field_table[i].counted_by == unknown_count_field) return i;
    }
    return no_field;
}

static_assert(
    first_misplaced_field() == no_field,
    "the field table must cover the 38968 bytes of the block once, in order: this field does not follow "
    "the one before it");
static_assert(first_misaligned_field() == no_field,
              "every field must lie at a multiple of its element's alignment");
static_assert(first_table_without_its_count() == no_field,
              "a counted table must name a member in front of it that counts its rows");
static_assert(sizeof(zsl_tuning_block) == ZSL_BLOCK_SIZE && type_of<zsl_tuning_block>.size == ZSL_BLOCK_SIZE,
              "the described block must be the 38968-byte block");

/* The field of that full name. */
constexpr std::optional<std::size_t> find_field(std::string_view name) {
    for (std::size_t i = 0; i < field_table.size(); ++i) {
        if (field_table[i].name() == name) return i;
    }
    return std::nullopt;
}

/* The field that holds the byte at a block offset below ZSL_BLOCK_SIZE. */
constexpr std::size_t field_at(std::size_t offset) {
    std::size_t low = 0;
    std::size_t high = field_table.size();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (field_table[middle].offset <= offset) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace velsora::layout
