// The property table applied at compile time: a block that breaks a property
// stops the build, and the message names the block, the first cells that
// break the property and the property, in the template argument of
// tuning_check. GCC prints it as (namespaces left out)
//   tuning_check<failure{fixed_text<16>{"fenwo", 5},
//                        fixed_text<96>{"exposure_table.exposure_rows[3].gain_q8", 39},
//                        fixed_text<48>{"exposure gains within 1.0 .. 16.0", 33}}>
// and clang with the characters as numbers.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "tuning/fields/field_table.h"
#include "tuning/properties/block_properties.h"

namespace velsora::properties {

/* Text held in the type of a template argument, so that the compiler prints it. */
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

/* A block that breaks a property; all empty where it holds. */
struct failure {
    fixed_text<16> block;
    fixed_text<96> cells;
    fixed_text<48> property;
};

constexpr bool names_fit() {
    for (const property& p : block_properties) {
        if (p.name.size() >= sizeof(failure{}.property.text)) return false;
    }
    return true;
}
static_assert(names_fit(), "every property name must fit the text of a failure");

template <failure F>
struct tuning_check {
    static_assert(F.property.empty(),
                  "a tuning block breaks a property: the template argument of tuning_check names the block, "
                  "the first cells that break the property, and the property");
    static constexpr bool holds = true;
};

/* A block the build checks and the name it goes by (the variant list's entries have both too). */
struct named_block {
    std::string_view name;
    const zsl_tuning_block* block;
};

template <class Named>
constexpr failure first_failure(const Named& checked, std::size_t p) {
    const std::vector<finding> found = findings_of(block_properties[p], *checked.block);
    if (found.empty()) return {};
    return {fixed_text<16>(checked.name), cells_named(found.front()), fixed_text<48>(found.front().property)};
}

template <const auto& Blocks, std::size_t V, std::size_t... P>
constexpr bool holds_each(std::index_sequence<P...>) {
    return (tuning_check<first_failure(Blocks[V], P)>::holds && ...);
}

template <const auto& Blocks, std::size_t... V>
constexpr bool each_holds(std::index_sequence<V...>) {
    return (holds_each<Blocks, V>(std::make_index_sequence<block_properties.size()>{}) && ...);
}

/* Whether every listed block holds every property; each property is evaluated on its own. */
template <const auto& Blocks>
constexpr bool every_block_holds_every_property() {
    return each_holds<Blocks>(std::make_index_sequence<std::size(Blocks)>{});
}

}  // namespace velsora::properties
