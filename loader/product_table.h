// SPDX-License-Identifier: Apache-2.0
// The device names of the phone family and their product ids.
#pragma once

#include <cstdint>

#include "velsora/velsora.h"

namespace velsora {

/* Longest device name; a name and its zero always fit PRODUCT_NAME_SIZE. */
inline constexpr std::size_t PRODUCT_NAME_MAX_LENGTH = 10;

/**
 * struct product_entry - one row of the product table.
 *
 * @name: device name as ro.product.device reports it, at most 10 characters,
 *        held in the row itself: the table holds no pointer, so the dynamic
 *        loader has nothing to relocate in it
 * @id:   product id of the row; equal to the row's index
 */
struct product_entry {
    char name[PRODUCT_NAME_MAX_LENGTH + 1];
    std::int32_t id;
};

inline constexpr product_entry product_table[PRODUCT_COUNT] = {
    {"gorvane", 0},
    {"tellumbrin", 1},
    {"nesko", 2},
    {"neskoz", 3},
    {"parvine", 4},
    {"oda", 5},
    {"frembel", 6},
    {"korlat", 7},
    {"hundri", 8},
    {"tup", 9},
    {"zorbe", 10},
    {"elta", 11},
    {"eltar", 12},
    {"wimbo", 13},
    {"ropi", 14},
    {"cavelon", 15},
    {"kestrimond", PRODUCT_KESTRIMOND},
    {"fenwo", PRODUCT_FENWO},
    {"alvendo", 18},
    {"ustan", 19},
    {"birk", 20},
    {"wendora", PRODUCT_WENDORA},
    {"jaskemorta", 22},
    {"alvendor", 23},
    {"pelta", PRODUCT_PELTA},
    {"dask", PRODUCT_DASK},
};

constexpr bool product_table_is_well_formed() {
    for (std::int32_t row = 0; row < PRODUCT_COUNT; ++row) {
        if (product_table[row].id != row) return false;
        std::size_t length = 0;
        while (product_table[row].name[length] != '\0') ++length;
        if (length == 0 || length > PRODUCT_NAME_MAX_LENGTH) return false;
    }
    return true;
}
static_assert(product_table_is_well_formed(),
              "product_table: every id must equal its row and every name be 1..10 characters");
static_assert(PRODUCT_NAME_MAX_LENGTH < PRODUCT_NAME_SIZE);

/* The row whose name equals the whole device name, or null. */
const product_entry* find_product(const char* device);

}  // namespace velsora
