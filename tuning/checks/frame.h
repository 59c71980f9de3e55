// How the headers of this directory state where a field lies in the block.
// Each group of sections keeps the block offsets of its fields in a header of
// this directory; the library build compiles all of them, so a layout that
// drifts fails the build.
#pragma once

#include <cstddef>

#include "tuning/zsl_tuning_block.h"

/* A field of the block, named by its path from the block ("a.b[2].c"), starts at that block offset. */
#define VELSORA_FIELD_AT(field, offset)                                     \
    static_assert(offsetof(::velsora::zsl_tuning_block, field) == (offset), \
                  #field " must be at block offset " #offset)
