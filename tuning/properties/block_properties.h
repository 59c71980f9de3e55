// SPDX-License-Identifier: Apache-2.0
// The properties every tuning block holds, one table of named checks: each
// header of tuning/properties/ holds the properties of the sections declared
// in the layout header of the same name. The library build applies the table
// to the built-in blocks; velsora-inspect check applies it to any block.
#pragma once

#include <vector>

#include "tuning/properties/block_property.h"
#include "tuning/properties/sections/colour_sections.h"
#include "tuning/properties/sections/elements.h"
#include "tuning/properties/sections/exposure_table.h"
#include "tuning/properties/sections/falloff_sections.h"
#include "tuning/properties/sections/gain_sections.h"
#include "tuning/properties/sections/kernel_sections.h"
#include "tuning/properties/sections/level_sections.h"
#include "tuning/properties/sections/limit_sections.h"
#include "tuning/properties/sections/misc_params.h"
#include "tuning/properties/sections/shading_meshes.h"
#include "tuning/properties/sections/tail_sections.h"
#include "tuning/properties/sections/tone_curves.h"
#include "tuning/properties/sections/window_sections.h"
#include "tuning/properties/sections/zsl_tuning_block.h"

namespace velsora::properties {

/* In block order of the sections they concern; the whole block's first. */
inline constexpr auto block_properties =
    concatenate(whole_block::table, elements::table, colour_sections::table, gain_sections::table,
                limit_sections::table, exposure_table::table, misc_params::table, tone_curves::table,
                level_sections::table, shading_meshes::table, kernel_sections::table, window_sections::table,
                falloff_sections::table, tail_sections::table);

constexpr bool names_differ() {
    for (std::size_t i = 0; i < block_properties.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (block_properties[i].name == block_properties[j].name) return false;
        }
    }
    return true;
}
static_assert(names_differ(), "every property needs a name of its own");

/* Every cell of the block that breaks a property, property by property; empty when all hold. */
constexpr std::vector<finding> failing_properties(const zsl_tuning_block& block) {
    std::vector<finding> all;
    for (const property& p : block_properties) {
        const std::vector<finding> found = findings_of(p, block);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace velsora::properties
