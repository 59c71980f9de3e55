// The six tuning blocks as plain bytes, byte for byte as the host reads them:
// tuning/blocks/NAME.inc is what velsora-convert-sheets writes from the sheet
// tuning/sheets/NAME.yaml, the initializer of NAME's bytes.
#pragma once

#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::blocks {

struct block_bytes {
    unsigned char bytes[ZSL_BLOCK_SIZE];
};

// clang-format off
inline constexpr block_bytes default_bytes = {{
#include "tuning/blocks/default.inc"
}};
inline constexpr block_bytes kestrimond_bytes = {{
#include "tuning/blocks/kestrimond.inc"
}};
inline constexpr block_bytes wendora_bytes = {{
#include "tuning/blocks/wendora.inc"
}};
inline constexpr block_bytes fenwo_bytes = {{
#include "tuning/blocks/fenwo.inc"
}};
inline constexpr block_bytes pelta_bytes = {{
#include "tuning/blocks/pelta.inc"
}};
inline constexpr block_bytes dask_bytes = {{
#include "tuning/blocks/dask.inc"
}};
// clang-format on

}  // namespace velsora::blocks
