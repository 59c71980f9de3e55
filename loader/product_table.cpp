// SPDX-License-Identifier: Apache-2.0
#include "loader/product_table.h"

#include <cstring>

#include "loader/platform_imports.h"

namespace velsora {

const product_entry* find_product(const char* device) {
    // The value ends within the property size, so this compares the whole
    // name: a prefix, an extension or an empty value matches no row.
    for (const product_entry& row : product_table) {
        if (std::strncmp(device, row.name, PROPERTY_VALUE_SIZE) == 0) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace velsora
