// Block offsets of the exposure table's fields.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Pins the fields of the exposure table to byte offsets within the tuning block and ties the
// table's end to the start of misc_params.
VELSORA_FIELD_AT(exposure_table.exposure_table_param, 1996);
VELSORA_FIELD_AT(exposure_table.exposure_row_count, 1998);
VELSORA_FIELD_AT(exposure_table.exposure_rows, 2000);
// Row 1 lies 8 bytes after row 0, so row 499 falls at 2000 + 499 * 8 = 5992.
VELSORA_FIELD_AT(exposure_table.exposure_rows[1].gain_q8, 2008);
VELSORA_FIELD_AT(exposure_table.exposure_rows[499], 5992);

static_assert(offsetof(zsl_tuning_block, exposure_table) + sizeof(zsl_tuning_block::exposure_table) ==
                  offsetof(zsl_tuning_block, misc_params),
              "exposure_rows end where misc_params begins");

}  // namespace velsora::checks
