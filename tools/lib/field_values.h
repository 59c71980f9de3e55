// SPDX-License-Identifier: Apache-2.0
// Values of the block's fields, read through the field table and written as
// text or JSON.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tools/lib/block_types.h"
#include "tools/lib/sheet_scalars.h"
#include "tuning/fields/field_table.h"

namespace velsora::tools {

/* Block offset of an element of the field. */
inline std::size_t element_offset(const layout::field& f, std::size_t element) {
    return f.offset + element * f.type->size;
}

/**
 * struct cell - one scalar of the block: an element of a field, or a member
 * of a record element.
 * @field:   index in the field table
 * @element: element of the field
 * @member:  the member of a record element, or null
 */
struct cell {
    std::size_t field;
    std::size_t element;
    const layout::member_info* member;

    std::size_t offset() const;
    const layout::type_info& type() const;
    /* "exposure_table.exposure_rows[329].line_count", "scalar_params.int_params[6]". */
    std::string name() const;
};

/* The cells of a field, in block order. */
std::vector<cell> cells_of(std::size_t field);

/* A scalar as text, as a tuning sheet writes it: floats in their shortest round-trip form (a NaN as
   "!bits" and its raw bits, infinities as .inf and -.inf), 32-bit words in hex. */
using sheets::scalar_text;
/* A scalar as a JSON value that converts back to the same bytes. */
std::string scalar_json(const layout::type_info& type, const unsigned char* bytes);
/* A scalar as a number, for plots and statistics. */
using sheets::scalar_number;

/* One element of a field as text: a scalar, or "name value, ..." for a record. */
std::string element_text(block_view block, std::size_t field, std::size_t element);
/* One element as JSON: a value, or an object of the record's members. */
std::string element_json(block_view block, std::size_t field, std::size_t element);

/* Elements of a field in use: its counting field's value, or its whole count. */
std::size_t elements_in_use(block_view block, std::size_t field);
/* Elements beyond those in use that are not all zero. */
std::size_t nonzero_beyond_use(block_view block, std::size_t field);

/* The field of that full name; fails when the table has none. */
std::size_t field_named(std::string_view name);
/* Every element of a scalar field as a number. */
std::vector<double> numbers_of(block_view block, std::size_t field);
/* One member of a record element as a number. */
double member_number(block_view block, std::size_t field, std::size_t element, std::string_view member);

/* The text widened with spaces to the width, behind it or in front of it. */
std::string pad_right(const std::string& text, std::size_t width);
std::string pad_left(const std::string& text, std::size_t width);

/* Cells whose bytes differ between the two blocks, in block order. */
std::vector<cell> differing_cells(block_view a, block_view b);
/* How many cells differ, without listing them. */
std::size_t count_differing_cells(block_view a, block_view b);

}  // namespace velsora::tools
