// Block offsets of the exposure table's fields.
#pragma once

#include <cstddef>

#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

static_assert(offsetof(zsl_tuning_block, exposure_table.exposure_table_param) == 1996,
              "exposure_table_param at 1996");
static_assert(offsetof(zsl_tuning_block, exposure_table.exposure_row_count) == 1998,
              "exposure_row_count at 1998");
static_assert(offsetof(zsl_tuning_block, exposure_table.exposure_rows) == 2000, "exposure_rows[0] at 2000");
static_assert(offsetof(zsl_tuning_block, exposure_table.exposure_rows[1].gain_q8) == 2008,
              "exposure_rows are 8 bytes apart");
static_assert(offsetof(zsl_tuning_block, exposure_table.exposure_rows[499]) == 5992, "exposure_rows[499] at 5992");
static_assert(offsetof(zsl_tuning_block, exposure_table) + sizeof(zsl_tuning_block::exposure_table) ==
                  offsetof(zsl_tuning_block, misc_params),
              "exposure_rows end where misc_params begins");

}  // namespace velsora::checks
