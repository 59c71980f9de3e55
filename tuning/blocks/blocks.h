// SPDX-License-Identifier: Apache-2.0
// Written by velsora-convert-sheets from tuning/sheets: every sheet NAME.yaml
// gives the block NAME, whose bytes tuning/blocks/NAME.inc holds.
#pragma once

#include <string_view>

#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::blocks {

struct block_bytes {
    unsigned char bytes[ZSL_BLOCK_SIZE];
};

// clang-format off
inline constexpr std::string_view block_names[] = {
"dask",
"default",
"fenwo",
"kestrimond",
"pelta",
"wendora",
};
inline constexpr block_bytes all_blocks[] = {
{{
#include "tuning/blocks/dask.inc"
}},
{{
#include "tuning/blocks/default.inc"
}},
{{
#include "tuning/blocks/fenwo.inc"
}},
{{
#include "tuning/blocks/kestrimond.inc"
}},
{{
#include "tuning/blocks/pelta.inc"
}},
{{
#include "tuning/blocks/wendora.inc"
}},
};
// clang-format on

}  // namespace velsora::blocks
