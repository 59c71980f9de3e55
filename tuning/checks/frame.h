// Block offsets of the frame's own fields. Each group of sections keeps the
// block offsets of its fields in a header of this directory; the library
// build compiles all of them, so a layout that drifts fails the build.
#pragma once

#include <cstddef>

#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

static_assert(offsetof(zsl_tuning_block, header_word) == 0, "header_word opens the block");
static_assert(offsetof(zsl_tuning_block, closing_floats) + sizeof(zsl_tuning_block::closing_floats) ==
                  ZSL_BLOCK_SIZE,
              "closing_floats ends the block");

}  // namespace velsora::checks
