// The plots and tables the report draws of one variant's block, and of the
// tone shapes over all variants.
#pragma once

#include <string>
#include <vector>

#include "tools/block_source.h"

namespace velsora::tools::report {

/* The name of the tone shape a curve of 1024 entries is, or empty. */
std::string tone_shape_name(const unsigned char* entries);

/* The four tone shapes overlaid, each with the curves of the variants that hold it. */
std::string tone_shapes_plot(const std::vector<tuning_bytes>& variants);
/* The variant's seven tone curves in one chart. */
std::string tone_curves_plot(const tuning_bytes& variant);
/* Row exposure on a log axis, and gain with line count, over the table's rows. */
std::string exposure_plots(const tuning_bytes& variant);
/* Every plane of the variant's shading meshes as a heat map on the scale low..high. */
std::string shading_maps(const tuning_bytes& variant, double low, double high);
/* The lowest and highest gain of all planes of the blocks. */
std::pair<double, double> shading_range(const std::vector<tuning_bytes>& variants);
/* The colour matrix sets, the chroma-luma and the YCbCr entries as HTML tables. */
std::string colour_tables(const tuning_bytes& variant);

}  // namespace velsora::tools::report
