// Block offsets of the header word, the colour matrix sets and the colour
// conversion entries. The chroma-luma list is the uneven one: its factor
// sits between entries 8 and 9, so entry 9 starts four bytes later than a
// plain stride from entry 0 would put it.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

VELSORA_FIELD_AT(header_word, 0);
VELSORA_FIELD_AT(colour_matrix_sets.sets[0].bounds, 4);
VELSORA_FIELD_AT(colour_matrix_sets.sets[0].matrix_a.coef, 20);
VELSORA_FIELD_AT(colour_matrix_sets.sets[0].matrix_a.tail_words, 56);
VELSORA_FIELD_AT(colour_matrix_sets.sets[0].matrix_b.coef, 64);
VELSORA_FIELD_AT(colour_matrix_sets.sets[0].matrix_b.tail_words, 100);
VELSORA_FIELD_AT(colour_matrix_sets.sets[1].bounds, 108);
VELSORA_FIELD_AT(colour_matrix_sets.sets[1].matrix_a.coef, 124);
VELSORA_FIELD_AT(colour_matrix_sets.sets[1].matrix_a.tail_words, 160);
VELSORA_FIELD_AT(colour_matrix_sets.sets[1].matrix_b.coef, 168);
VELSORA_FIELD_AT(colour_matrix_sets.sets[1].matrix_b.tail_words, 204);
VELSORA_FIELD_AT(matrix_sets_tail, 212);

VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_bounds, 216);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_a[0], 232);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_a[1].chroma_coef[5], 304);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_a[6].chroma_offset, 576);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_a[7].luma_offset, 644);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_a[8], 648);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_factor, 700);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_b[0], 704);
VELSORA_FIELD_AT(chroma_luma_sets.chroma_luma_entries_b[3], 860);

VELSORA_FIELD_AT(ycbcr_matrices.entries[0], 912);
VELSORA_FIELD_AT(ycbcr_matrices.entries[5], 1132);
VELSORA_FIELD_AT(ycbcr_matrices.entries[6].offset, 1212);
VELSORA_FIELD_AT(ycbcr_matrices.entries[6].pad, 1218);
VELSORA_FIELD_AT(ycbcr_matrices.entries[8], 1264);
VELSORA_FIELD_AT(ycbcr_matrices.entries[12], 1440);

static_assert(offsetof(zsl_tuning_block, ycbcr_matrices) + sizeof(zsl_tuning_block::ycbcr_matrices) ==
                  offsetof(zsl_tuning_block, channel_gains),
              "ycbcr_matrices end where channel_gains begin");

}  // namespace velsora::checks
