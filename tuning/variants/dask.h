// The dask tuning variant: the wendora variant with its own integer parameters.
#pragma once

#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

inline constexpr zsl_tuning_block dask_variant = [] {
    zsl_tuning_block block = wendora_variant;
    return block;
}();

}  // namespace velsora::variants
