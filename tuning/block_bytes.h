// A tuning block as plain bytes: the form in which the converter writes each
// variant's block from its sheet (tuning/blocks/), byte for byte as the host
// reads it.
#pragma once

#include "tuning/zsl_tuning_block.h"

namespace velsora::blocks {

struct block_bytes {
    unsigned char bytes[ZSL_BLOCK_SIZE];
};

}  // namespace velsora::blocks
