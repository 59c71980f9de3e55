// Block offsets of the lens-shading gain meshes.
#pragma once

#include <cstddef>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Ties each point count and gain plane of the five mesh records to its byte offset in
// zsl_tuning_block, so a change in a member's size or order shows up at build time. The records
// share one layout: a 4-byte point_count, then four planes of 884 bytes, 3540 bytes in all, which
// puts records[4] at 18304 + 4 * 3540 = 32464. The two closing assertions cover the far end, which
// start offsets alone leave open.
VELSORA_FIELD_AT(shading_meshes.records[0].point_count, 18304);
VELSORA_FIELD_AT(shading_meshes.records[0].plane_0, 18308);
VELSORA_FIELD_AT(shading_meshes.records[0].plane_1, 19192);
VELSORA_FIELD_AT(shading_meshes.records[0].plane_2, 20076);
VELSORA_FIELD_AT(shading_meshes.records[0].plane_3, 20960);
VELSORA_FIELD_AT(shading_meshes.records[1].point_count, 21844);
VELSORA_FIELD_AT(shading_meshes.records[1].plane_0, 21848);
VELSORA_FIELD_AT(shading_meshes.records[1].plane_1, 22732);
VELSORA_FIELD_AT(shading_meshes.records[1].plane_2, 23616);
VELSORA_FIELD_AT(shading_meshes.records[1].plane_3, 24500);
VELSORA_FIELD_AT(shading_meshes.records[2].point_count, 25384);
VELSORA_FIELD_AT(shading_meshes.records[2].plane_0, 25388);
VELSORA_FIELD_AT(shading_meshes.records[2].plane_1, 26272);
VELSORA_FIELD_AT(shading_meshes.records[2].plane_2, 27156);
VELSORA_FIELD_AT(shading_meshes.records[2].plane_3, 28040);
VELSORA_FIELD_AT(shading_meshes.records[3].point_count, 28924);
VELSORA_FIELD_AT(shading_meshes.records[3].plane_0, 28928);
VELSORA_FIELD_AT(shading_meshes.records[3].plane_1, 29812);
VELSORA_FIELD_AT(shading_meshes.records[3].plane_2, 30696);
VELSORA_FIELD_AT(shading_meshes.records[3].plane_3, 31580);
VELSORA_FIELD_AT(shading_meshes.records[4].point_count, 32464);
VELSORA_FIELD_AT(shading_meshes.records[4].plane_0, 32468);
VELSORA_FIELD_AT(shading_meshes.records[4].plane_1, 33352);
VELSORA_FIELD_AT(shading_meshes.records[4].plane_2, 34236);
VELSORA_FIELD_AT(shading_meshes.records[4].plane_3, 35120);
// A plane is 884 / 4 = 221 gains, so index 220 is its last: 35120 + 220 * 4 = 36000.
static_assert(offsetof(zsl_tuning_block, shading_meshes.records[4].plane_3[220]) == 36000,
              "the last gain of records[4] occupies 36000..36003");
// Start plus size is 18304 + 5 * 3540 = 36004, so neither padding nor a new member fits between
// the two sections.
static_assert(offsetof(zsl_tuning_block, shading_meshes) + sizeof(zsl_tuning_block::shading_meshes) ==
                  offsetof(zsl_tuning_block, float_kernel_section),
              "shading_meshes end where float_kernel_section begins");

}  // namespace velsora::checks
