// SPDX-License-Identifier: Apache-2.0
#include "loader/product_table.h"

#include <array>
#include <cstring>

#include "loader/platform_imports.h"

namespace velsora {

namespace {

// The rows the library scans: the table's own rows, held by this file as an
// object of internal linkage and a plain section name, which the link keeps
// with the library's other small data and the code reaches relative to itself
// on every target (the shared inline table would be an object of a C++ name,
// which the link takes for a block, reached through the global offset table
// on ARM).
constexpr std::array<product_entry, PRODUCT_COUNT> rows = std::to_array(product_table);

}  // namespace

const product_entry* find_product(const char* device) {
    // The value ends within the property size, so this compares the whole
    // name: a prefix, an extension or an empty value matches no row.
    for (const product_entry& row : rows) {
        if (std::strncmp(device, row.name, PROPERTY_VALUE_SIZE) == 0) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace velsora
