// SPDX-License-Identifier: Apache-2.0
// A record and its description, as a change of the record would leave them.
// Built once as it should be and once per kind of drift; every drift must
// stop the build at the description's check.
#include <cstddef>
#include <cstdint>

#include "tuning/fields/field_layout.h"

struct sample_record {
    std::int32_t first;
    std::uint8_t flags[2];
    std::uint8_t sample_pad[2];
    float second;
};

namespace velsora::layout {

#if defined(DESCRIBED_IN_FULL)
VELSORA_RECORD(sample_record, VELSORA_MEMBER(first), VELSORA_MEMBER(flags), VELSORA_MEMBER(sample_pad),
               VELSORA_MEMBER(second));
#elif defined(MEMBER_LEFT_OUT)
VELSORA_RECORD(sample_record, VELSORA_MEMBER(first), VELSORA_MEMBER(flags), VELSORA_MEMBER(second));
#elif defined(MEMBERS_OUT_OF_ORDER)
VELSORA_RECORD(sample_record, VELSORA_MEMBER(flags), VELSORA_MEMBER(first), VELSORA_MEMBER(sample_pad),
               VELSORA_MEMBER(second));
#elif defined(UNNAMED_GAP)
struct gap_record {
    std::uint8_t small;
    float aligned;
};
VELSORA_RECORD(gap_record, VELSORA_MEMBER(small), VELSORA_MEMBER(aligned));
#endif

}  // namespace velsora::layout
