// Block offsets of the tone curve sets, the level sets and the double tables.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Fixes the place of three neighbouring sections in zsl_tuning_block: the tone curves from 6416,
// the level sets from 13660 and the double tables from 13744, each starting where the one before
// ends. Start offsets place the elements, while the offsets of their inner fields pin the layout
// within them. Because a curve has an odd size, the pad fields are part of what must stay put.
VELSORA_FIELD_AT(tone_curve_sets.tone_curve_flags, 6416);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_bounds, 6420);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_quad, 6436);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_curves[0], 6452);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_curves[0].tone_end_byte, 7476);
// A curve is 1024 one-byte entries and an end byte, so curves follow each other without alignment:
// 6452 + 1025 = 7477.
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_curves[1], 7477);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_curves[1].tone_end_byte, 8501);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_curves[2], 8502);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_curves[2].tone_end_byte, 9526);
// Three curves end at 9527, and this byte brings the bounds to 9528, a multiple of 4. The four
// curves of set B end at 13660, already a multiple of 4.
VELSORA_FIELD_AT(tone_curve_sets.tone_set_a_pad, 9527);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_bounds, 9528);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_quad, 9544);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[0], 9560);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[0].tone_end_byte, 10584);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[1], 10585);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[1].tone_end_byte, 11609);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[2], 11610);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[2].tone_end_byte, 12634);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[3], 12635);
VELSORA_FIELD_AT(tone_curve_sets.tone_set_b_curves[3].tone_end_byte, 13659);

VELSORA_FIELD_AT(level_sets.level_sets_param, 13660);
VELSORA_FIELD_AT(level_sets.levels_a_bounds, 13664);
VELSORA_FIELD_AT(level_sets.levels_a, 13680);
VELSORA_FIELD_AT(level_sets.levels_b_bounds, 13696);
VELSORA_FIELD_AT(level_sets.levels_b, 13712);
VELSORA_FIELD_AT(level_sets.anchor_float, 13732);
VELSORA_FIELD_AT(level_sets.anchor_int, 13736);
VELSORA_FIELD_AT(level_sets.pad, 13740);

VELSORA_FIELD_AT(double_tables[0], 13744);
VELSORA_FIELD_AT(double_tables[0].int_entry_count, 13752);
VELSORA_FIELD_AT(double_tables[0].int_entries, 13756);
// The integers end at 13884, which is not a multiple of 8; four pad bytes move the doubles to
// 13888.
VELSORA_FIELD_AT(double_tables[0].int_pad, 13884);
VELSORA_FIELD_AT(double_tables[0].double_entries, 13888);
VELSORA_FIELD_AT(double_tables[1], 14656);
VELSORA_FIELD_AT(double_tables[1].int_entries, 14668);
VELSORA_FIELD_AT(double_tables[1].double_entries, 14800);
VELSORA_FIELD_AT(double_tables[2], 15568);
VELSORA_FIELD_AT(double_tables[2].int_entries, 15580);
VELSORA_FIELD_AT(double_tables[2].double_entries, 15712);
VELSORA_FIELD_AT(double_tables[3], 16480);
VELSORA_FIELD_AT(double_tables[3].int_entries, 16492);
VELSORA_FIELD_AT(double_tables[3].double_entries, 16624);
VELSORA_FIELD_AT(double_tables[4], 17392);
VELSORA_FIELD_AT(double_tables[4].int_entries, 17404);
VELSORA_FIELD_AT(double_tables[4].double_entries, 17536);
VELSORA_FIELD_AT(double_tables[4].double_entries[DOUBLE_TABLE_DOUBLE_COUNT - 1], 18296);

// Testing record 0 is enough, because records lie 912 bytes apart, a multiple of 8. The second
// condition also requires ZSL_BLOCK_OFFSET itself to be a multiple of 8.
static_assert(offsetof(zsl_tuning_block, double_tables[0].double_entries) % 8 == 0 &&
                  (ZSL_BLOCK_OFFSET + offsetof(zsl_tuning_block, double_tables[0].double_entries)) % 8 == 0,
              "double_entries must stay 8-aligned in the block and in the host record");

}  // namespace velsora::checks
