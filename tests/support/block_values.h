// SPDX-License-Identifier: Apache-2.0
// The values of a copied block by field name, through the field table: what
// the golden comparison reports and what the tests that relate variants read.
#pragma once

#include <cstdint>
#include <string>

#include "tools/lib/field_values.h"
#include "tuning/fields/field_table.h"

namespace velsora_test {

using velsora::tools::block_view;

/* One scalar of the block, as the tools name it: an element of a field, or one member of a record element. */
using block_value = velsora::tools::cell;

/* A stored scalar as text, as the tuning sheets write it; a float followed by its bits. */
std::string value_text(const velsora::layout::type_info& type, const std::uint8_t* bytes);

/* The values whose bytes differ between the blocks, in block order. */
using velsora::tools::differing_cells;

}  // namespace velsora_test
