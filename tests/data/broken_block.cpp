// SPDX-License-Identifier: Apache-2.0
// A built-in block against the property table, checked as the library build
// checks its blocks, with one value broken when BREAK_EXPOSURE_GAIN is defined.
#include "loader/variant_blocks.h"
#include "tuning/properties/block_property_check.h"

namespace {

using namespace velsora::properties;

constexpr velsora::zsl_tuning_block block = [] {
    velsora::zsl_tuning_block fenwo = velsora::variants::variant_block<velsora::variants::row_named("fenwo")>;
#ifdef BREAK_EXPOSURE_GAIN
    fenwo.exposure_table.exposure_rows[3].gain_q8 = 100;
#endif
    return fenwo;
}();

constexpr checked_block checked[] = {{"broken fenwo", &block}};
constexpr failure first = first_failure<checked>;
static_assert(a_tuning_block_breaks_a_property<first.block, first.cells, first.property>::holds);

}  // namespace
