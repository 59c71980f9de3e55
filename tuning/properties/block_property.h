// SPDX-License-Identifier: Apache-2.0
// What a property of one tuning block is: a name, the fields it concerns, what
// it asks, why a block holds it and a check that reports every cell of a block
// that breaks it. The same check runs at compile time on the built-in blocks
// and at run time on any block.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tuning/fields/field_table.h"
#include "tuning/properties/property_reasons.h"
#include "velsora/layout/zsl_tuning_block.h"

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
 * @against:  where the property compares these cells with others (a copy
 *            with its original, an entry with the one before it), the block
 *            offset of those others, of the same shape: as many elements, or
 *            the same member; either side may be the one that is off
 */
struct finding {
    std::string_view property;
    std::string_view asks;
    std::size_t field;
    std::size_t element;
    std::size_t count;
    std::string_view member;
    std::optional<double> measured;
    std::optional<std::size_t> against = {};
};

class report;

/**
 * struct property - a rule that the data of every tuning block follows.
 *
 * @name:   a short name, lower case ("tone curves never fall")
 * @fields: the fields it concerns, by their index in layout::field_table
 * @asks:   what it asks of them, one sentence
 * @why:    why a block holds it, one line (the reasons several share are in
 *          property_reasons.h); docs/sheets.md lists it with the name
 * @check:  reports every cell of a block that breaks it
 */
struct property {
    std::string_view name;
    std::span<const std::size_t> fields;
    std::string_view asks;
    std::string_view why;
    void (*check)(const zsl_tuning_block&, report&);
};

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
    /*
     * Element `element` of field k disagrees with element `other` of the same
     * field, or the member of both, and measures a value, where given.
     */
    template <class Group>
    constexpr void compared(const Group& group, std::size_t k, std::size_t element, std::size_t other,
                            std::string_view member = {}, std::optional<double> value = {}) {
        const layout::field& f = layout::field_table[group.fields[k]];
        std::size_t at = f.offset + other * f.type->size;
        for (const layout::member_info& m : *f.type) {
            if (!member.empty() && m.name == member) at += m.offset;
        }
        add(group.fields[k], element, 1, member, value, at);
    }
    /* The cells element .. element + count - 1 of field k measure a value the property does not allow. */
    template <class Group>
    constexpr void measured(const Group& group, std::size_t k, std::size_t element, std::size_t count,
                            double value) {
        add(group.fields[k], element, count, {}, value);
    }
    /* The cells of a field of the table, by its index. */
    constexpr void add(std::size_t field, std::size_t element, std::size_t count, std::string_view member,
                       std::optional<double> value, std::optional<std::size_t> against = {}) {
        found_.push_back({checked_.name, checked_.asks, field, element, count, member, value, against});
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

/* The findings of every property of a table on a block, property by property. */
template <class Table>
constexpr std::vector<finding> findings_of(const Table& table, const zsl_tuning_block& block) {
    std::vector<finding> all;
    for (const property& p : table) {
        const std::vector<finding> found = findings_of(p, block);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

/* The properties of several tables as one table. */
template <class... Tables>
constexpr auto concatenate(const Tables&... tables) {
    std::array<property, ((sizeof(Tables) / sizeof(property)) + ...)> all{};
    std::size_t next = 0;
    ((std::copy(std::begin(tables), std::end(tables), all.begin() + next), next += std::size(tables)), ...);
    return all;
}

}  // namespace velsora::properties
