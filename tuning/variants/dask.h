// The dask tuning variant: the wendora variant with four integer parameters
// and one 16-bit value of its own.
#pragma once

#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

inline constexpr zsl_tuning_block dask_variant = [] {
    zsl_tuning_block block = wendora_variant;
    block.scalar_params.int_params[6] = 15;
    block.scalar_params.int_params[9] = 10;
    block.scalar_params.int_params[11] = 10;
    block.scalar_params.int_params[12] = 10;
    block.misc_params.misc_short_pair_a[0] = 310;
    return block;
}();

}  // namespace velsora::variants
