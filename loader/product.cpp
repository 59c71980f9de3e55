// SPDX-License-Identifier: Apache-2.0
// Product identification from ro.product.device.
#include <atomic>
#include <cstring>

#include "loader/platform_imports.h"
#include "loader/product_table.h"
#include "velsora/velsora.h"

namespace {

// The first successful identification; a miss is not cached, so a later call
// looks again. One aligned word, read and written whole: concurrent first
// callers each store the same id.
std::atomic<std::int32_t> cached_product{PRODUCT_NONE};

const velsora::product_entry* read_device_product(char (&device)[PROPERTY_VALUE_SIZE]) {
    std::memset(device, 0, sizeof device);
    __system_property_get("ro.product.device", device);
    return velsora::find_product(device);
}

// Kept out of line, so that the cached answer costs a load and a compare
// with no stack frame around them.
[[gnu::noinline]] std::int32_t identify_product() {
    char device[PROPERTY_VALUE_SIZE];
    if (const velsora::product_entry* row = read_device_product(device)) {
        cached_product.store(row->id, std::memory_order_relaxed);
    }
    return cached_product.load(std::memory_order_relaxed);
}

}  // namespace

extern "C" std::int32_t get_current_product(void) {
    const std::int32_t cached = cached_product.load(std::memory_order_relaxed);
    return cached != PRODUCT_NONE ? cached : identify_product();
}

extern "C" std::int32_t get_current_product_name(char* name_out) {
    char device[PROPERTY_VALUE_SIZE];
    const velsora::product_entry* row = read_device_product(device);
    if (row == nullptr) {
        return 0;
    }
    // The device name equals the row's name, which is short enough to leave
    // zeros behind it in the 30 bytes.
    std::strncpy(name_out, row->name, PRODUCT_NAME_SIZE);
    return static_cast<std::int32_t>(std::strlen(name_out));
}
