// SPDX-License-Identifier: Apache-2.0
// The property table applied at compile time: a block that breaks a property
// stops the build, and the first line of the message names the block, the
// first cells that break the property and the property.  The tools check the
// blocks before they write them; this is the net for a block file edited by
// hand.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "tuning/fields/field_table.h"
#include "tuning/properties/block_properties.h"

namespace velsora::properties {

/* Text built at compile time, of at most N - 1 characters. */
template <std::size_t N>
struct fixed_text {
    char text[N] = {};
    std::size_t size = 0;

    constexpr fixed_text() = default;
    constexpr explicit fixed_text(std::string_view part) { append(part); }

    constexpr void append(std::string_view part) {
        for (char c : part) {
            if (size + 1 < N) text[size++] = c;
        }
    }
    constexpr void append_number(std::size_t number) {
        char digits[20] = {};
        std::size_t n = 0;
        do {
            digits[n++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (n != 0) append(std::string_view(&digits[--n], 1));
    }
    constexpr bool empty() const { return size == 0; }
};

/* The name of the cells of a finding: "field[element].member", "field[first..last]". */
constexpr fixed_text<96> cells_named(const finding& f) {
    const layout::field& field = layout::field_table[f.field];
    fixed_text<96> name(field.name());
    if (field.count > 1) {
        name.append("[");
        name.append_number(f.element);
        if (f.count > 1) {
            name.append("..");
            name.append_number(f.element + f.count - 1);
        }
        name.append("]");
    }
    if (!f.member.empty()) {
        name.append(".");
        name.append(f.member);
    }
    return name;
}

/* The three names of a block that breaks a property, each of a type that says what it names. */
struct block_name {
    char text[16];
};
struct cell_name {
    char text[96];
};
struct property_name {
    char text[48];
};

/* The text as a name of that type, cut to its size. */
template <class Name>
constexpr Name name_of(std::string_view text) {
    Name name{};
    for (std::size_t i = 0; i < text.size() && i + 1 < sizeof name.text; ++i) name.text[i] = text[i];
    return name;
}

/* A block that breaks a property; all empty where it holds. */
struct failure {
    block_name block;
    cell_name cells;
    property_name property;

    constexpr bool empty() const { return property.text[0] == 0; }
};

constexpr bool names_fit() {
    for (const property& p : block_properties) {
        if (p.name.size() >= sizeof(property_name{}.text)) return false;
    }
    return true;
}
static_assert(names_fit(), "every property name must fit the text of a failure");

/*
 * Defined only where nothing fails: naming a member of it for a failure
 * stops the build at a line that reads
 *   incomplete type 'a_tuning_block_breaks_a_property<block_name{"pelta"},
 *   cell_name{"exposure_table.exposure_rows[3].gain_q8"},
 *   property_name{"exposure gains within 1.0 .. 16.0"}>' used in nested name specifier
 * (namespaces left out; GCC writes the texts as strings, clang as
 * character codes).
 */
template <block_name Block, cell_name Cells, property_name Property>
struct a_tuning_block_breaks_a_property;
template <>
struct a_tuning_block_breaks_a_property<block_name{}, cell_name{}, property_name{}> {
    static constexpr bool holds = true;
};

/* A block the build checks and the name it goes by (the variant list's entries have both too): the
   struct itself, which a constant evaluation reads, where the tools' named_block holds bytes. */
struct checked_block {
    std::string_view name;
    const zsl_tuning_block* block;
};

/* The block's first cells that break property p, named. */
template <class Named>
constexpr failure failure_in(const Named& checked, std::size_t p) {
    const std::vector<finding> found = findings_of(block_properties[p], *checked.block);
    if (found.empty()) return {};
    const fixed_text<96> cells = cells_named(found.front());
    return {name_of<block_name>(checked.name), name_of<cell_name>({cells.text, cells.size}),
            name_of<property_name>(found.front().property)};
}

/* Block V of the list against property P: a constant of its own, so that each evaluation stays small. */
template <const auto& Blocks, std::size_t V, std::size_t P>
inline constexpr failure failure_of = failure_in(Blocks[V], P);

template <const auto& Blocks, std::size_t... I>
constexpr failure first_of(std::index_sequence<I...>) {
    constexpr std::size_t properties = block_properties.size();
    const failure all[] = {failure_of<Blocks, I / properties, I % properties>...};
    for (const failure& f : all) {
        if (!f.empty()) return f;
    }
    return {};
}

/*
 * The first property, block by block, that a listed block breaks; empty
 * when every block holds every property.  The build checks it outside any
 * template, so that the failure is the first line of the message:
 *   constexpr failure f = first_failure<blocks>;
 *   static_assert(a_tuning_block_breaks_a_property<f.block, f.cells, f.property>::holds);
 */
template <const auto& Blocks>
inline constexpr failure first_failure =
    first_of<Blocks>(std::make_index_sequence<std::size(Blocks) * block_properties.size()>{});

}  // namespace velsora::properties
