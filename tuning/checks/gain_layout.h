// Block offsets of the channel gains and their reference points.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

VELSORA_FIELD_AT(channel_gains.triplets[0], 1484);
VELSORA_FIELD_AT(channel_gains.triplets[4], 1532);
VELSORA_FIELD_AT(channel_gains.triplets[5].gain[2], 1552);
VELSORA_FIELD_AT(reference_points.records[0], 1556);
VELSORA_FIELD_AT(reference_points.records[3].adjust, 1612);
VELSORA_FIELD_AT(reference_points.records[9], 1700);
VELSORA_FIELD_AT(reference_points.records[9].adjust[1], 1712);

}  // namespace velsora::checks
