// Block offsets of the kernel, twin float, window and step-curve fields.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Pins fields of five neighbouring sections to byte offsets counted from the start of the tuning
// block, in ascending order. Where a section repeats a structure, a later element or an inner
// field is pinned too, so a change in the structure's size shows even while its first element
// stays put. Growing or shrinking one field moves the ones behind it, so their numbers have to
// change together.
VELSORA_FIELD_AT(float_kernel_section.float_kernel_param, 36004);
VELSORA_FIELD_AT(float_kernel_section.float_kernel_bounds, 36008);
VELSORA_FIELD_AT(float_kernel_section.float_kernel_quad, 36024);
VELSORA_FIELD_AT(float_kernel_section.float_kernel_scalars, 36040);
VELSORA_FIELD_AT(float_kernel_section.float_kernel_records[0], 36052);
// Record 1 lies 80 bytes after record 0 (36132 - 36052), which fixes the size of one record.
VELSORA_FIELD_AT(float_kernel_section.float_kernel_records[1], 36132);
VELSORA_FIELD_AT(float_kernel_section.float_kernel_records[1].pad, 36210);

VELSORA_FIELD_AT(edge_kernel_section.edge_kernel_param, 36212);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernel_bounds, 36216);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernel_quad, 36232);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first, 36248);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel3_a, 36252);
// Nine bytes after kernel3_a and at an odd offset, so this field cannot be aligned to two or four
// bytes.
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel3_b, 36261);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel_scales, 36272);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel5_a, 36280);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel5_b, 36330);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.band_param, 36380);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_first.bands, 36384);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_between, 36444);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_second, 36448);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_second.kernel3_b, 36461);
// The first set spans 196 bytes (36444 - 36248); the second, at 36448, therefore ends at 36644,
// four bytes after band_int starts.
VELSORA_FIELD_AT(edge_kernel_section.edge_kernels_second.bands[2].band_int, 36640);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernel_scalars, 36644);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernel_bytes, 36656);
VELSORA_FIELD_AT(edge_kernel_section.edge_kernel_tail, 36660);

VELSORA_FIELD_AT(twin_float_section.twin_quad, 36664);
VELSORA_FIELD_AT(twin_float_section.twin_set_a, 36680);
VELSORA_FIELD_AT(twin_float_section.twin_set_b, 36704);
VELSORA_FIELD_AT(twin_float_section.twin_scalar, 36728);
VELSORA_FIELD_AT(twin_float_section.twin_zero, 36732);

VELSORA_FIELD_AT(window_section.byte_ranges_a_bounds, 36736);
VELSORA_FIELD_AT(window_section.byte_ranges_a, 36752);
VELSORA_FIELD_AT(window_section.byte_ranges_b_bounds, 36764);
VELSORA_FIELD_AT(window_section.byte_ranges_b, 36780);
VELSORA_FIELD_AT(window_section.window_groups[0], 36792);
VELSORA_FIELD_AT(window_section.window_groups[1], 36808);
VELSORA_FIELD_AT(window_section.window_groups[2], 36824);
VELSORA_FIELD_AT(window_section.step_bytes, 36840);

VELSORA_FIELD_AT(step_curve_section.step_curve_bounds, 36868);
VELSORA_FIELD_AT(step_curve_section.step_curve_records[0], 36884);
VELSORA_FIELD_AT(step_curve_section.step_curve_records[0].curve_b, 36928);
VELSORA_FIELD_AT(step_curve_section.step_curve_records[0].curve_c, 37008);
// Each record takes 208 bytes (37092 - 36884), so curve_c_param sits 204 bytes into record 1.
VELSORA_FIELD_AT(step_curve_section.step_curve_records[1], 37092);
VELSORA_FIELD_AT(step_curve_section.step_curve_records[1].curve_c_param, 37296);

}  // namespace velsora::checks
