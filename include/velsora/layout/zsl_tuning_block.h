// SPDX-License-Identifier: Apache-2.0
// The tuning block that load_velsora copies into the host record: 38968 bytes
// of constant tuning data, little-endian, sections packed back to back.
// The host reads every field in place at ZSL_BLOCK_OFFSET plus its block
// offset, so the layout below is fixed to the byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/exports.h"
#include "velsora/layout/colour_sections.h"
#include "velsora/layout/elements.h"
#include "velsora/layout/exposure_table.h"
#include "velsora/layout/falloff_sections.h"
#include "velsora/layout/gain_sections.h"
#include "velsora/layout/kernel_sections.h"
#include "velsora/layout/level_sections.h"
#include "velsora/layout/limit_sections.h"
#include "velsora/layout/misc_params.h"
#include "velsora/layout/shading_meshes.h"
#include "velsora/layout/tail_sections.h"
#include "velsora/layout/tone_curves.h"
#include "velsora/layout/window_sections.h"

namespace velsora {

/*
 * struct zsl_tuning_block - one tuning variant, section by section.
 * VELSORA_SECTION_AT below gives each section's block offset and size; the
 * section types document their fields.  The double tables hold float64
 * values, so the block is 8-byte aligned, and ZSL_BLOCK_OFFSET keeps it
 * aligned inside an 8-aligned host record.
 */
struct alignas(8) zsl_tuning_block {
    sections::header_word header_word;
    sections::colour_matrix_sets colour_matrix_sets;
    sections::matrix_sets_tail matrix_sets_tail;
    sections::chroma_luma_sets chroma_luma_sets;
    sections::ycbcr_matrices ycbcr_matrices;
    sections::channel_gains channel_gains;
    sections::reference_points reference_points;
    sections::byte_range_sets byte_range_sets;
    sections::scalar_params scalar_params;
    sections::exposure_table exposure_table;
    sections::misc_params misc_params;
    sections::tone_curve_sets tone_curve_sets;
    sections::level_sets level_sets;
    sections::double_tables double_tables;
    sections::shading_meshes shading_meshes;
    sections::float_kernel_section float_kernel_section;
    sections::edge_kernel_section edge_kernel_section;
    sections::twin_float_section twin_float_section;
    sections::window_section window_section;
    sections::step_curve_section step_curve_section;
    sections::falloff_section_a falloff_section_a;
    sections::falloff_section_b falloff_section_b;
    sections::tail_param_section tail_param_section;
    sections::twin_level_section twin_level_section;
    sections::tail_scalar_section tail_scalar_section;
    sections::entry_table_section entry_table_section;
    sections::offset_section offset_section;
    sections::closing_floats closing_floats;
};

static_assert(sizeof(zsl_tuning_block) == ZSL_BLOCK_SIZE && alignof(zsl_tuning_block) == 8);
static_assert(ZSL_BLOCK_OFFSET % alignof(zsl_tuning_block) == 0,
              "the block must stay aligned in the host record");

#define VELSORA_SECTION_AT(name, offset, size)                                                    \
    static_assert(offsetof(zsl_tuning_block, name) == (offset), #name " must start at " #offset); \
    static_assert(sizeof(zsl_tuning_block::name) == (size), #name " must be " #size " bytes")
VELSORA_SECTION_AT(header_word, 0, 4);
VELSORA_SECTION_AT(colour_matrix_sets, 4, 208);
VELSORA_SECTION_AT(matrix_sets_tail, 212, 4);
VELSORA_SECTION_AT(chroma_luma_sets, 216, 696);
VELSORA_SECTION_AT(ycbcr_matrices, 912, 572);
VELSORA_SECTION_AT(channel_gains, 1484, 72);
VELSORA_SECTION_AT(reference_points, 1556, 160);
VELSORA_SECTION_AT(byte_range_sets, 1716, 44);
VELSORA_SECTION_AT(scalar_params, 1760, 236);
VELSORA_SECTION_AT(exposure_table, 1996, 4004);
VELSORA_SECTION_AT(misc_params, 6000, 416);
VELSORA_SECTION_AT(tone_curve_sets, 6416, 7244);
VELSORA_SECTION_AT(level_sets, 13660, 84);
VELSORA_SECTION_AT(double_tables, 13744, 4560);
VELSORA_SECTION_AT(shading_meshes, 18304, 17700);
VELSORA_SECTION_AT(float_kernel_section, 36004, 208);
VELSORA_SECTION_AT(edge_kernel_section, 36212, 452);
VELSORA_SECTION_AT(twin_float_section, 36664, 72);
VELSORA_SECTION_AT(window_section, 36736, 132);
VELSORA_SECTION_AT(step_curve_section, 36868, 432);
VELSORA_SECTION_AT(falloff_section_a, 37300, 508);
VELSORA_SECTION_AT(falloff_section_b, 37808, 488);
VELSORA_SECTION_AT(tail_param_section, 38296, 116);
VELSORA_SECTION_AT(twin_level_section, 38412, 56);
VELSORA_SECTION_AT(tail_scalar_section, 38468, 36);
VELSORA_SECTION_AT(entry_table_section, 38504, 192);
VELSORA_SECTION_AT(offset_section, 38696, 244);
VELSORA_SECTION_AT(closing_floats, 38940, 28);
#undef VELSORA_SECTION_AT

}  // namespace velsora
