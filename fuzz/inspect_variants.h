// SPDX-License-Identifier: Apache-2.0
// The variants as compiled into a fuzz target, standing in for the
// library's, and the one an input is nearest to.
#pragma once

#include <span>
#include <vector>

#include "tools/inspect/block_source.h"

namespace velsora_fuzz {

std::span<const velsora::tools::tuning_bytes> variants();

/* The variant with the fewest bytes that differ from the block. */
const velsora::tools::tuning_bytes& nearest_variant(const std::vector<unsigned char>& block);

}  // namespace velsora_fuzz
