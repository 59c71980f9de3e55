// SPDX-License-Identifier: Apache-2.0
// The properties of the tuning blocks, in two tables of named checks: each
// header of tuning/properties/sections/ holds those of the sections declared
// in the layout header of the same name.
//
// block_properties, the property table, is what every block the host gets
// must hold whatever module it tunes: copies that repeat their original, zero
// bytes, curves that never fall, matrix rows that keep grey grey, gains that
// only brighten.  The library build applies it to the built-in blocks, the
// converter to every sheet before it writes a block, velsora-inspect check to
// any block: a block that breaks it is refused.
//
// tuning_facts are figures that describe the approved blocks (the range of
// their gains, how even their steps are, how near their planes lie): a block
// measured on another module departs from them as a matter of course.  They
// are facts of the approved tuning: velsora-inspect changes names a departure,
// approve-tuning accepts it into the variant's approved text, and the data
// tests hold every variant's block to the facts its approved text keeps.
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

/* In block order of the sections they concern. */
inline constexpr auto tuning_facts =
    concatenate(colour_sections::facts, gain_sections::facts, exposure_table::facts, shading_meshes::facts,
                falloff_sections::facts);

inline constexpr auto every_property = concatenate(block_properties, tuning_facts);

constexpr bool names_differ() {
    for (std::size_t i = 0; i < every_property.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (every_property[i].name == every_property[j].name) return false;
        }
    }
    return true;
}
static_assert(names_differ(), "every property and every fact needs a name of its own");

/* Every cell of the block that breaks a property of the table, property by property; empty when all hold. */
constexpr std::vector<finding> failing_properties(const zsl_tuning_block& block) {
    return findings_of(block_properties, block);
}

/* Every cell of the block that departs from a fact of the approved tuning, fact by fact. */
constexpr std::vector<finding> departing_facts(const zsl_tuning_block& block) {
    return findings_of(tuning_facts, block);
}

}  // namespace velsora::properties
