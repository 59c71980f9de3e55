// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/field_values.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "tools/lib/scalar_kinds.h"
#include "tools/lib/sheet_scalars.h"
#include "tools/lib/tool_error.h"

namespace velsora::tools {

namespace {

using layout::field_table;

// Shared walk behind element_text and element_json: the callable formats one scalar, while open,
// close, between and quote_names supply the syntax around record members. A field whose type is
// not a record returns the bare scalar, without open or close. With the JSON arguments, integer
// members a = 1 and b = 2 come out as {"a": 1, "b": 2}. The element index is not checked here, so
// it must be below the field's count.
template <class Scalar>
std::string record_or_scalar(block_view block, std::size_t field, std::size_t element, Scalar scalar,
                             const char* open, const char* close, const char* between, bool quote_names) {
    const layout::field& f = field_table[field];
    const unsigned char* start = block.data() + element_offset(f, element);
    if (!f.type->is_record()) return scalar(*f.type, start);
    std::string text = open;
    for (const layout::member_info& m : *f.type) {
        // Comparing addresses picks out the first member, so the separator precedes all the
        // others.
        if (&m != f.type->begin()) text += ", ";
        text += quote_names ? "\"" + std::string(m.name) + "\"" : std::string(m.name);
        text += between + scalar(*m.type, start + m.offset);
    }
    return text + close;
}

}  // namespace

// A member's offset counts from the start of its element. For a field at 100 with 12-byte
// elements, the member at offset 4 of element 2 lies at 100 + 24 + 4 = 128.
std::size_t cell::offset() const {
    const layout::field& f = field_table[field];
    return element_offset(f, element) + (member ? member->offset : 0);
}

const layout::type_info& cell::type() const {
    return member ? *member->type : *field_table[field].type;
}

// The index appears only when the field has more than one element, which is also when look_up_name
// expects one, so the printed name can be read back.
std::string cell::name() const {
    const layout::field& f = field_table[field];
    std::string text(f.name());
    if (f.count > 1) text += "[" + std::to_string(element) + "]";
    if (member) text += "." + std::string(member->name);
    return text;
}

// Each cell keeps a pointer into the type's own member list and owns nothing, so the loop must
// take members by reference. A field of 3 records with 4 members each gives 12 cells.
std::vector<cell> cells_of(std::size_t field) {
    const layout::field& f = field_table[field];
    std::vector<cell> cells;
    for (std::size_t e = 0; e < f.count; ++e) {
        if (f.type->is_record()) {
            for (const layout::member_info& m : *f.type) cells.push_back({field, e, &m});
        } else {
            cells.push_back({field, e, nullptr});
        }
    }
    return cells;
}

std::string scalar_json(const layout::type_info& type, const unsigned char* bytes) {
    return visit_scalar(
        type.kind,
        [&]<class T>(std::type_identity<T>) -> std::string {
            if constexpr (std::is_floating_point_v<T>) {
                // JSON has no infinity or NaN: those keep their stored bits as a string.
                if (!std::isfinite(load<T>(bytes)))
                    return "\"" + hex(stored_bits(bytes, sizeof(T)), 2 * sizeof(T)) + "\"";
                return scalar_text(type, bytes);
            } else {
                // Integers are written in decimal, as JSON has no hexadecimal literals.
                return std::to_string(load<T>(bytes));
            }
        },
        std::string());
}

std::string element_text(block_view block, std::size_t field, std::size_t element) {
    return record_or_scalar(block, field, element, scalar_text, "", "", " ", false);
}

std::string element_json(block_view block, std::size_t field, std::size_t element) {
    return record_or_scalar(block, field, element, scalar_json, "{", "}", ": ", true);
}

std::size_t elements_in_use(block_view block, std::size_t field) {
    return sheets::elements_in_use(block, field_table[field]);
}

// Counts elements, not bytes: one with three nonzero bytes adds 1. Bytes are tested rather than
// values, so a floating-point negative zero counts too. When the elements in use reach the field's
// count, the loop does not run and the result is 0.
std::size_t nonzero_beyond_use(block_view block, std::size_t field) {
    const layout::field& f = field_table[field];
    std::size_t nonzero = 0;
    for (std::size_t e = elements_in_use(block, field); e < f.count; ++e) {
        const unsigned char* start = block.data() + element_offset(f, e);
        for (std::size_t i = 0; i < f.type->size; ++i) {
            if (start[i] != 0) {
                ++nonzero;
                break;
            }
        }
    }
    return nonzero;
}

// Throws tool_error for an unknown name, so a returned index can be used on field_table directly.
std::size_t field_named(std::string_view name) {
    const auto field = layout::find_field(name);
    if (!field) throw tool_error("the block has no field " + std::string(name));
    return *field;
}

// Reads each element with the field's own type, so the field must hold scalars; for records,
// member_number reads one member instead.
std::vector<double> numbers_of(block_view block, std::size_t field) {
    const layout::field& f = field_table[field];
    std::vector<double> numbers;
    for (std::size_t e = 0; e < f.count; ++e)
        numbers.push_back(scalar_number(*f.type, block.data() + element_offset(f, e)));
    return numbers;
}

// Finds the member by a linear search on its exact name and throws tool_error if none matches. The
// element index is not checked.
double member_number(block_view block, std::size_t field, std::size_t element, std::string_view member) {
    const layout::field& f = field_table[field];
    for (const layout::member_info& m : *f.type) {
        if (m.name == member)
            return scalar_number(*m.type, block.data() + element_offset(f, element) + m.offset);
    }
    throw tool_error("the record " + std::string(f.type->name) + " has no member " + std::string(member));
}

// Text already at or over the width is returned whole, never cut; that test also keeps the
// unsigned subtraction from wrapping. Width counts bytes, so a multibyte UTF-8 character uses up
// more than one.
std::string pad_right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string pad_left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

namespace {

/* Calls visit for each cell whose bytes differ, skipping equal fields and elements whole. */
template <class Visit>
void visit_differing_cells(block_view a, block_view b, Visit visit) {
    // Equality is by stored bits, not by value: identical NaNs are equal, while 0.0 and -0.0
    // differ.
    const auto differ = [&](std::size_t offset, std::size_t size) {
        // Most elements are single words: compared as words, not by a call per element.
        if (size == sizeof(std::uint32_t))
            return load<std::uint32_t>(&a[offset]) != load<std::uint32_t>(&b[offset]);
        return std::memcmp(a.data() + offset, b.data() + offset, size) != 0;
    };
    for (std::size_t field = 0; field < field_table.size(); ++field) {
        const layout::field& f = field_table[field];
        if (!differ(f.offset, f.size())) continue;
        for (std::size_t e = 0; e < f.count; ++e) {
            const std::size_t offset = element_offset(f, e);
            // For a scalar field this test already settles the cell, so it is visited below
            // without another comparison.
            if (!differ(offset, f.type->size)) continue;
            if (!f.type->is_record()) {
                visit(cell{field, e, nullptr});
                continue;
            }
            for (const layout::member_info& m : *f.type) {
                // Only the members that changed are visited. A difference in bytes that no member
                // covers yields no cell.
                if (differ(offset + m.offset, m.type->size)) visit(cell{field, e, &m});
            }
        }
    }
}

}  // namespace

std::vector<cell> differing_cells(block_view a, block_view b) {
    std::vector<cell> cells;
    visit_differing_cells(a, b, [&cells](const cell& c) { cells.push_back(c); });
    return cells;
}

// Shares the walk with differing_cells, so the count always equals the size of that list.
std::size_t count_differing_cells(block_view a, block_view b) {
    std::size_t count = 0;
    visit_differing_cells(a, b, [&count](const cell&) { ++count; });
    return count;
}

}  // namespace velsora::tools
