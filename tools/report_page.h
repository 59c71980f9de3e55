// The report page of velsora-inspect: every variant's curves, meshes, exposure
// table and colour tables, and which sections differ between the variants.
#pragma once

#include <string>
#include <vector>

#include "tools/block_source.h"

namespace velsora::tools {

/* The whole HTML page for the blocks of the six variants, read from the library. */
std::string report_page(const std::string& library, const std::vector<tuning_bytes>& variants);

}  // namespace velsora::tools
