// Block offsets of the kernel, twin float, window and step-curve fields.
#pragma once

#include <cstddef>

#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

#define KERNELS_WINDOWS_FIELD_AT(field, offset) \
    static_assert(offsetof(zsl_tuning_block, field) == (offset), #field " must be at block offset " #offset)

KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_param, 36004);
KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_bounds, 36008);
KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_quad, 36024);
KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_scalars, 36040);
KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_records[0], 36052);
KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_records[1], 36132);
KERNELS_WINDOWS_FIELD_AT(float_kernel_section.float_kernel_records[1].pad, 36210);

KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernel_param, 36212);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernel_bounds, 36216);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernel_quad, 36232);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first, 36248);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel3_a, 36252);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel3_b, 36261);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel_scales, 36272);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel5_a, 36280);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.kernel5_b, 36330);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.band_param, 36380);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_first.bands, 36384);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_between, 36444);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_second, 36448);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_second.kernel3_b, 36461);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernels_second.bands[2].band_int, 36640);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernel_scalars, 36644);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernel_bytes, 36656);
KERNELS_WINDOWS_FIELD_AT(edge_kernel_section.edge_kernel_tail, 36660);

KERNELS_WINDOWS_FIELD_AT(twin_float_section.twin_quad, 36664);
KERNELS_WINDOWS_FIELD_AT(twin_float_section.twin_set_a, 36680);
KERNELS_WINDOWS_FIELD_AT(twin_float_section.twin_set_b, 36704);
KERNELS_WINDOWS_FIELD_AT(twin_float_section.twin_scalar, 36728);
KERNELS_WINDOWS_FIELD_AT(twin_float_section.twin_zero, 36732);

KERNELS_WINDOWS_FIELD_AT(window_section.byte_ranges_a_bounds, 36736);
KERNELS_WINDOWS_FIELD_AT(window_section.byte_ranges_a, 36752);
KERNELS_WINDOWS_FIELD_AT(window_section.byte_ranges_b_bounds, 36764);
KERNELS_WINDOWS_FIELD_AT(window_section.byte_ranges_b, 36780);
KERNELS_WINDOWS_FIELD_AT(window_section.window_groups[0], 36792);
KERNELS_WINDOWS_FIELD_AT(window_section.window_groups[1], 36808);
KERNELS_WINDOWS_FIELD_AT(window_section.window_groups[2], 36824);
KERNELS_WINDOWS_FIELD_AT(window_section.step_bytes, 36840);

KERNELS_WINDOWS_FIELD_AT(step_curve_section.step_curve_bounds, 36868);
KERNELS_WINDOWS_FIELD_AT(step_curve_section.step_curve_records[0], 36884);
KERNELS_WINDOWS_FIELD_AT(step_curve_section.step_curve_records[0].curve_b, 36928);
KERNELS_WINDOWS_FIELD_AT(step_curve_section.step_curve_records[0].curve_c, 37008);
KERNELS_WINDOWS_FIELD_AT(step_curve_section.step_curve_records[1], 37092);
KERNELS_WINDOWS_FIELD_AT(step_curve_section.step_curve_records[1].curve_c_param, 37296);

#undef KERNELS_WINDOWS_FIELD_AT

}  // namespace velsora::checks
