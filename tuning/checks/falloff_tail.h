// Block offsets of the fields of the falloff sections and of the tail of the block.
#pragma once

#include <cstddef>

#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

#define FALLOFF_TAIL_FIELD_AT(field, offset) \
    static_assert(offsetof(zsl_tuning_block, field) == (offset), #field " must lie at " #offset)

FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_bounds, 37300);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_bytes, 37316);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.pad, 37318);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_wide_bounds[0], 37320);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_wide_bounds[1], 37336);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[0], 37352);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[1], 37504);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[2], 37656);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[0].unit_pair, 37384);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[0].probe_2, 37392);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[0].falloff_curve, 37408);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[0].dip_curve, 37472);
FALLOFF_TAIL_FIELD_AT(falloff_section_a.falloff_a_records[2].dip_curve[7], 37804);

FALLOFF_TAIL_FIELD_AT(falloff_section_b.falloff_b_bounds, 37808);
FALLOFF_TAIL_FIELD_AT(falloff_section_b.falloff_b_quad, 37824);
FALLOFF_TAIL_FIELD_AT(falloff_section_b.falloff_b_records[0], 37840);
FALLOFF_TAIL_FIELD_AT(falloff_section_b.falloff_b_records[1], 37992);
FALLOFF_TAIL_FIELD_AT(falloff_section_b.falloff_b_records[2], 38144);
FALLOFF_TAIL_FIELD_AT(falloff_section_b.falloff_b_records[2].dip_curve[7], 38292);

FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_bounds, 38296);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_quad, 38312);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_scalar, 38328);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_ints, 38332);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_ints[4], 38348);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_ints[16], 38396);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_split_bytes, 38400);
FALLOFF_TAIL_FIELD_AT(tail_param_section.tail_zero, 38408);

FALLOFF_TAIL_FIELD_AT(twin_level_section.twin_levels_a_bounds, 38412);
FALLOFF_TAIL_FIELD_AT(twin_level_section.twin_levels_a, 38428);
FALLOFF_TAIL_FIELD_AT(twin_level_section.twin_levels_b_bounds, 38440);
FALLOFF_TAIL_FIELD_AT(twin_level_section.twin_levels_b, 38456);

FALLOFF_TAIL_FIELD_AT(tail_scalar_section.tail_scalars, 38468);
FALLOFF_TAIL_FIELD_AT(tail_scalar_section.tail_scalar_int, 38500);

FALLOFF_TAIL_FIELD_AT(entry_table_section.entry_table[0], 38504);
FALLOFF_TAIL_FIELD_AT(entry_table_section.entry_table[1].entry_i4, 38544);
FALLOFF_TAIL_FIELD_AT(entry_table_section.entry_table[7], 38672);

FALLOFF_TAIL_FIELD_AT(offset_section.offset_base, 38696);
FALLOFF_TAIL_FIELD_AT(offset_section.offset_table, 38700);
FALLOFF_TAIL_FIELD_AT(offset_section.offset_table[1][0], 38820);
FALLOFF_TAIL_FIELD_AT(offset_section.offset_table[1][4][5], 38936);

FALLOFF_TAIL_FIELD_AT(closing_floats, 38940);
static_assert(offsetof(zsl_tuning_block, closing_floats) + sizeof(sections::closing_floats) == ZSL_BLOCK_SIZE,
              "the seventh of closing_floats ends the block");

#undef FALLOFF_TAIL_FIELD_AT

}  // namespace velsora::checks
