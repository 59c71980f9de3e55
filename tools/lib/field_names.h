// SPDX-License-Identifier: Apache-2.0
// The names of the block's contents, as every command of velsora-inspect
// prints and reads them.  One rule for all: a name is a path of parts, a
// member name behind a dot or an index in brackets, and it selects what
// lies below it:
//   a section or a part of one   exposure_table, colour_matrix_sets[1]
//   a field                       colour_matrix_sets[1].matrix_b.coef
//   an element of a field         exposure_table.exposure_rows[10]  (a field of more than one)
//   a member of a record element  exposure_table.exposure_rows[10].gain_q8,
//                                 colour_matrix_sets[0].bounds.float_start  (a field of one record)
// The smallest of them, one scalar, is the name of a cell (cell::name).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tuning/fields/field_table.h"

namespace velsora::tools {

/**
 * struct field_selection - what a name selects of one field.
 * @field:   index in the field table
 * @element: the one element selected; none for the whole field
 * @member:  the one member of that element selected, or null
 */
struct field_selection {
    std::size_t field;
    std::optional<std::size_t> element;
    const layout::member_info* member = nullptr;

    /* The name that selects it. */
    std::string name() const;
};

/**
 * struct name_lookup - the answer to a name.
 * @selected: what it selects, in block order
 * @error:    why it selects nothing ("exposure_table.exposure_rows has 500
 *            rows, 0 to 499"); empty when it selects something
 */
struct name_lookup {
    std::vector<field_selection> selected;
    std::string error;
};

name_lookup look_up_name(std::string_view name);

/* Every field of the block, whole, in block order. */
std::vector<field_selection> all_fields();

/* Edits that turn one text into the other: a character put in, taken out or
   replaced, or two neighbours swapped. */
std::size_t edit_distance(std::string_view a, std::string_view b);

/* The field names nearest to a name that is none, by edit distance, for a message: the few at the
   least distance, "; did you mean 'a' or 'b'?"; empty when even those lie far from it. */
std::string did_you_mean(std::string_view name);

}  // namespace velsora::tools
