#include "loader/product_table.h"

#include <cstring>

#include "loader/platform_imports.h"

namespace velsora {

std::int32_t find_product(const char* device)
{
    // The value ends within the property size, so this compares the whole
    // name: a prefix, an extension or an empty value matches no row.
    for (std::int32_t id = 0; id < PRODUCT_COUNT; ++id) {
        if (std::strncmp(device, product_names[id], PROPERTY_VALUE_SIZE) == 0) {
            return id;
        }
    }
    return PRODUCT_NONE;
}

}  // namespace velsora
