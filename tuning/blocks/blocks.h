// Written by velsora-convert-sheets from tuning/sheets: every sheet NAME.yaml
// gives the block NAME, whose bytes tuning/blocks/NAME.inc holds.
#pragma once

#include <string_view>

#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::blocks {

struct named_block {
    std::string_view name;
    unsigned char bytes[ZSL_BLOCK_SIZE];
};

// clang-format off
inline constexpr named_block all_blocks[] = {
{"dask", {
#include "tuning/blocks/dask.inc"
}},
{"default", {
#include "tuning/blocks/default.inc"
}},
{"fenwo", {
#include "tuning/blocks/fenwo.inc"
}},
{"kestrimond", {
#include "tuning/blocks/kestrimond.inc"
}},
{"pelta", {
#include "tuning/blocks/pelta.inc"
}},
{"wendora", {
#include "tuning/blocks/wendora.inc"
}},
};
// clang-format on

}  // namespace velsora::blocks
