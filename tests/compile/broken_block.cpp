// A built-in block against the property table, with one value broken when
// BREAK_EXPOSURE_GAIN is defined.
#include "loader/variant_list.h"
#include "tuning/properties/block_property_check.h"

namespace {

constexpr velsora::zsl_tuning_block block = [] {
    velsora::zsl_tuning_block fenwo = velsora::variants::variant_block<velsora::variants::row_named("fenwo")>;
#ifdef BREAK_EXPOSURE_GAIN
    fenwo.exposure_table.exposure_rows[3].gain_q8 = 100;
#endif
    return fenwo;
}();

constexpr velsora::properties::named_block checked[] = {{"broken fenwo", &block}};
static_assert(velsora::properties::every_block_holds_every_property<checked>());

}  // namespace
