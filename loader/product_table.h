// The device names of the phone family and their product ids.
#pragma once

#include <cstdint>
#include <string_view>

#include "velsora/velsora.h"

namespace velsora {

/* Device names as ro.product.device reports them, 1 to 10 characters; a product's id is its row. */
inline constexpr const char* product_names[PRODUCT_COUNT] = {
    "gorvane",     // 0
    "tellumbrin",  // 1
    "nesko",       // 2
    "neskoz",      // 3
    "parvine",     // 4
    "oda",         // 5
    "frembel",     // 6
    "korlat",      // 7
    "hundri",      // 8
    "tup",         // 9
    "zorbe",       // 10
    "elta",        // 11
    "eltar",       // 12
    "wimbo",       // 13
    "ropi",        // 14
    "cavelon",     // 15
    "kestrimond",  // 16
    "fenwo",       // 17
    "alvendo",     // 18
    "ustan",       // 19
    "birk",        // 20
    "wendora",     // 21
    "jaskemorta",  // 22
    "alvendor",    // 23
    "pelta",       // 24
    "dask",        // 25
};

/* Longest device name; a name and its zero always fit PRODUCT_NAME_SIZE. */
inline constexpr std::size_t PRODUCT_NAME_MAX_LENGTH = 10;

constexpr bool product_names_are_well_formed()
{
    for (const std::string_view name : product_names) {
        if (name.empty() || name.size() > PRODUCT_NAME_MAX_LENGTH) return false;
    }
    return product_names[PRODUCT_KESTRIMOND] == std::string_view("kestrimond") &&
           product_names[PRODUCT_FENWO] == std::string_view("fenwo") &&
           product_names[PRODUCT_WENDORA] == std::string_view("wendora") &&
           product_names[PRODUCT_PELTA] == std::string_view("pelta") &&
           product_names[PRODUCT_DASK] == std::string_view("dask");
}
static_assert(product_names_are_well_formed(),
              "product_names: every name 1..10 characters, the named products in their rows");
static_assert(PRODUCT_NAME_MAX_LENGTH < PRODUCT_NAME_SIZE);

/* The product whose name equals the whole device name, or PRODUCT_NONE. */
std::int32_t find_product(const char* device);

}  // namespace velsora
