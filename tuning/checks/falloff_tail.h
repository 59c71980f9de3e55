// Block offsets of the fields of the falloff sections and of the tail of the block.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Pins the sections from falloff_section_a to the end of the block to their byte offsets, in block
// order. First and last elements of arrays are pinned along with inner fields, so a changed
// element size or count shows up as a moved offset, and the last assertion ties the end to
// ZSL_BLOCK_SIZE.
VELSORA_FIELD_AT(falloff_section_a.falloff_a_bounds, 37300);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_bytes, 37316);
VELSORA_FIELD_AT(falloff_section_a.pad, 37318);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_wide_bounds[0], 37320);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_wide_bounds[1], 37336);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[0], 37352);
// Records are 152 bytes apart: 37352 + 152 = 37504, and another 152 gives 37656.
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[1], 37504);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[2], 37656);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[0].unit_pair, 37384);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[0].probe_2, 37392);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[0].falloff_curve, 37408);
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[0].dip_curve, 37472);
// Record 2 starts at 37656, its dip_curve 120 bytes in and entry 7 another 28: 37804. Four bytes
// later falloff_section_b begins.
VELSORA_FIELD_AT(falloff_section_a.falloff_a_records[2].dip_curve[7], 37804);

VELSORA_FIELD_AT(falloff_section_b.falloff_b_bounds, 37808);
VELSORA_FIELD_AT(falloff_section_b.falloff_b_quad, 37824);
VELSORA_FIELD_AT(falloff_section_b.falloff_b_records[0], 37840);
VELSORA_FIELD_AT(falloff_section_b.falloff_b_records[1], 37992);
VELSORA_FIELD_AT(falloff_section_b.falloff_b_records[2], 38144);
VELSORA_FIELD_AT(falloff_section_b.falloff_b_records[2].dip_curve[7], 38292);

VELSORA_FIELD_AT(tail_param_section.tail_bounds, 38296);
VELSORA_FIELD_AT(tail_param_section.tail_quad, 38312);
VELSORA_FIELD_AT(tail_param_section.tail_scalar, 38328);
VELSORA_FIELD_AT(tail_param_section.tail_ints, 38332);
VELSORA_FIELD_AT(tail_param_section.tail_ints[4], 38348);
VELSORA_FIELD_AT(tail_param_section.tail_ints[16], 38396);
VELSORA_FIELD_AT(tail_param_section.tail_split_bytes, 38400);
VELSORA_FIELD_AT(tail_param_section.tail_zero, 38408);

VELSORA_FIELD_AT(twin_level_section.twin_levels_a_bounds, 38412);
VELSORA_FIELD_AT(twin_level_section.twin_levels_a, 38428);
VELSORA_FIELD_AT(twin_level_section.twin_levels_b_bounds, 38440);
VELSORA_FIELD_AT(twin_level_section.twin_levels_b, 38456);

VELSORA_FIELD_AT(tail_scalar_section.tail_scalars, 38468);
VELSORA_FIELD_AT(tail_scalar_section.tail_scalar_int, 38500);

VELSORA_FIELD_AT(entry_table_section.entry_table[0], 38504);
// Rows are 24 bytes apart, so row 1 starts at 38528 and entry_i4 lies 16 bytes into it; row 7
// follows at 38504 + 7 * 24 = 38672.
VELSORA_FIELD_AT(entry_table_section.entry_table[1].entry_i4, 38544);
VELSORA_FIELD_AT(entry_table_section.entry_table[7], 38672);

VELSORA_FIELD_AT(offset_section.offset_base, 38696);
VELSORA_FIELD_AT(offset_section.offset_table, 38700);
VELSORA_FIELD_AT(offset_section.offset_table[1][0], 38820);
// One set takes 120 bytes, five groups of six 4-byte values. Group 4, value 5 is number 29 of its
// set: 38820 + 29 * 4 = 38936, right before closing_floats.
VELSORA_FIELD_AT(offset_section.offset_table[1][4][5], 38936);

VELSORA_FIELD_AT(closing_floats, 38940);
static_assert(offsetof(zsl_tuning_block, closing_floats) + sizeof(sections::closing_floats) == ZSL_BLOCK_SIZE,
              "the seventh of closing_floats ends the block");

}  // namespace velsora::checks
